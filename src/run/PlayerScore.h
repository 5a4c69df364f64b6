#pragma once
// Kills of one killer in the current run, keyed by its kill tag ("Player" or a rival's name).
// The run controller keeps one per tag and publishes it with INGAME_SCOREUPDATE.

#include <string>
#include <utility>

namespace wm {

class PlayerScore {
public:
    PlayerScore(std::string id_, int score_) : id(std::move(id_)), score(score_) {}

    const std::string& Id() const { return id; }
    int Score() const { return score; }
    void AddScore() { ++score; }
    void ResetScore() { score = 0; }

private:
    std::string id;
    int score = 0;
};

}  // namespace wm
