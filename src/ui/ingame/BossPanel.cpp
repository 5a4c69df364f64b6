#include "ui/ingame/BossPanel.h"

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/WidgetTweens.h"
#include "ui/UiSound.h"
#include "ui/UiText.h"

namespace wm {

void BossPanel::OnEnable() {
    m_warning = true;
    Time::SetTimeScale(0);
    UiSound::PlaySfx(kWarningSound);
    if (!image) {
        // Nothing to flash: the pause still lasts its two seconds.
        m_flash = TweenManager::MakeSequence();
        m_flash.AppendInterval(kFlashSeconds * 4).AppendCallback([this] { FadeComplete(); });
        m_flash.SetUpdate(true).SetLink(gameObject());
        return;
    }
    TweenManager::Kill(static_cast<const Component*>(image));
    m_flash = TweenManager::MakeSequence();
    m_flash.Append(TweenFade(*image, 0, kFlashSeconds))
        .Append(TweenFade(*image, 1, kFlashSeconds))
        .Append(TweenFade(*image, 0, kFlashSeconds))
        .Append(TweenFade(*image, 1, kFlashSeconds))
        .AppendCallback([this] { FadeComplete(); });
    // Real time: the game clock is stopped for the whole warning.
    m_flash.SetUpdate(true).SetLink(gameObject());
}

void BossPanel::FadeComplete() {
    if (!m_warning) return;
    m_warning = false;
    if (image) TweenFade(*image, 1, kSettleSeconds).SetUpdate(true);
    Time::SetTimeScale(1);
    UiSound::StopLoopSfx(kWarningSound);
    EventManager::emit(EVENT_TYPE::INGMAE_FLOATTEXT, this,
                       FloatingDamageData(FloatingType::Popup, Vec3(0, 0, 0), UiText("Boss_Call"), Color::White(), 80));
    gameObject()->SetActive(false);
}

void BossPanel::OnDisable() {
    // Hidden mid-warning (the run left): the freeze and the siren must not outlive it.
    if (!m_warning) return;
    m_warning = false;
    m_flash.Kill();
    if (image) {
        TweenManager::Kill(static_cast<const Component*>(image));
        image->color.a = 1;
    }
    // The pause screen hides the HUD after stopping the clock itself; its freeze stays.
    if (GameManager::GameState() != GameState::InGamePause) Time::SetTimeScale(1);
    UiSound::StopLoopSfx(kWarningSound);
}

}  // namespace wm
