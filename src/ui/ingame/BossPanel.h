#pragma once
// The boss warning: while its object is active the run stands still (game-time scale 0),
// a siren loops and the overlay flashes twice over two seconds of real time; then the
// run resumes at full speed, the "kill the boss" call goes up and the overlay goes away.

#include "platform/engine/Component.h"
#include "platform/tween/Tween.h"

namespace wm {

class Image;

class BossPanel : public Component {
public:
    static constexpr const char* kWarningSound = "In_Boos_Warnnig";
    static constexpr float kFlashSeconds = 0.5f;
    static constexpr float kSettleSeconds = 0.2f;

    Image* image = nullptr;

    void FadeComplete();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Sequence m_flash;
    bool m_warning = false;
};

}  // namespace wm
