#include "UiScreensFixture.h"

#include <memory>

#include "platform/widgets/Canvas.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "run/PlayerScore.h"
#include "ui/scoreboard/ScoreBoard.h"
#include "ui/scoreboard/ScoreText.h"

namespace wm::test {
namespace {

// A board on its own canvas; kills are counted here as the run controller counts them.
class ScoreboardTest : public UiScreensTest {
protected:
    void SetUp() override {
        UiScreensTest::SetUp();
        GameObject* canvas = GameObject::Create("HudCanvas");
        canvas->AddComponent<Canvas>();
        GameObject* boardObj = GameObject::Create("ScoreBoard", &canvas->transform());
        boardObj->AddComponent<Widget>()->size = {320, 300};
        board = boardObj->AddComponent<ScoreBoard>();
    }
    void Kill(const std::string& tag) {
        PlayerScore* score = nullptr;
        for (auto& s : scores) {
            if (s->Id() == tag) score = s.get();
        }
        if (!score) score = scores.emplace_back(std::make_unique<PlayerScore>(tag, 0)).get();
        score->AddScore();
        EventManager::emit(EVENT_TYPE::INGAME_SCOREUPDATE, nullptr, score);
    }
    // Name, rank text, kill text, crown shown: one row as drawn, top to bottom.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const ScoreText* row : board->Rows()) {
            out.push_back(row->rankText->text + " " + row->idText->text + " " + row->scoreText->text +
                          (row->bestImage->gameObject()->ActiveSelf() ? " *" : ""));
        }
        return out;
    }

    ScoreBoard* board = nullptr;
    std::vector<std::unique_ptr<PlayerScore>> scores;
};

TEST_F(ScoreboardTest, FirstKillMakesTheLeadingRow) {
    Kill("Player");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1. Player 1 Kill *"}));
    EXPECT_EQ(board->scoreTextDic.size(), 1u);
}

TEST_F(ScoreboardTest, TiesKeepTheOrderOfFirstKillsAndOnlyThePlayerIsGreen) {
    Kill("Player");
    Kill("A");
    Kill("A");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1. A 2 Kill *", "2. Player 1 Kill"}));
    Kill("Player");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1. Player 2 Kill *", "2. A 2 Kill"}));
    const ScoreText* player = board->Find("Player");
    const ScoreText* rival = board->Find("A");
    EXPECT_EQ(player->idText->color, Color(0.2f, 0.9f, 0.3f, 1));
    EXPECT_EQ(rival->idText->color, Color::White());

    // Rows stack in rank order from the top of the board.
    const Widget* first = player->GetComponent<Widget>();
    const Widget* second = rival->GetComponent<Widget>();
    EXPECT_LT(first->offset.y, second->offset.y);

    // A later rival equal in count never overtakes; a strictly higher one does.
    Kill("B");
    Kill("B");
    EXPECT_EQ(Shown()[2], "3. B 2 Kill");
    Kill("B");
    EXPECT_EQ(Shown()[0], "1. B 3 Kill *");
    // A name that only contains the player's tag is not the player.
    Kill("Player2");
    EXPECT_EQ(board->Find("Player2")->idText->color, Color::White());
}

TEST_F(ScoreboardTest, StageEndAndMenuClearTheBoard) {
    Kill("Player");
    Kill("A");
    EventManager::emit(EVENT_TYPE::INGAME_STAGECLEAR, nullptr, false);
    EXPECT_TRUE(board->scoreTextDic.empty());
    EXPECT_TRUE(board->Rows().empty());
    Frame();
    EXPECT_EQ(GameObject::Find("ScoreText"), nullptr);

    // The next run starts from an empty board.
    scores.clear();
    Kill("A");
    EXPECT_EQ(Shown(), (std::vector<std::string>{"1. A 1 Kill *"}));
    EventManager::emit(EVENT_TYPE::OUTGAME_INIT, nullptr);
    EXPECT_TRUE(board->scoreTextDic.empty());
}

}  // namespace
}  // namespace wm::test
