#pragma once
// One row of the kill scoreboard: rank, name and kills, a crown on the leader's row, the
// player's name in green. It reads the run controller's PlayerScore, which outlives it.

#include <string>

#include "platform/engine/Component.h"

namespace wm {

class GameObject;
class Image;
class PlayerScore;
class Text;

class ScoreText : public Component {
public:
    static constexpr const char* kTemplatePath = "Prefab/UI/ScoreText";
    static constexpr const char* kPlayerId = "Player";

    Text* rankText = nullptr;
    Text* idText = nullptr;
    Text* scoreText = nullptr;
    Image* bestImage = nullptr;
    const wm::PlayerScore* playerScore = nullptr;

    const wm::PlayerScore* PlayerScore() const { return playerScore; }

    void Init(int rank, const wm::PlayerScore* playerScore_);
    void SetContent(int rank, const std::string& id, const std::string& score);

    static GameObject* Build();
    static void RegisterTemplate();
};

}  // namespace wm
