#pragma once
// The bot of `--autopilot`: it drives both sticks the way a player's thumbs would. The move
// stick circles the arena centre, bends away from zombies close by and round whatever a
// short ray ahead meets; the aim stick points at the boss once it is there, else at the
// nearest zombie, and stays held so the weapon fires on every volley. A level-up choice is
// answered with the first skill it offers. Its distances can be
// tuned in assets/Scene/RunAutoPilot.json.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

class CarController;
class EnemyController;
class EnemySpawner;

class AutoPilot : public Component {
public:
    CarController* carController = nullptr;
    EnemySpawner* enemySpawner = nullptr;
    // Zombies nearer than this push the car away.
    float threatRadius = 20;
    // Radius of the lap round the arena centre: wide laps leave the pack behind.
    float orbitRadius = 45;
    // How far ahead the obstacle rays look.
    float lookAhead = 10;

    // The direction chosen last (world x, z), for tests and the next frame's preference.
    Vec3 Heading() const { return m_heading; }
    // The enemy aimed at, or null.
    const EnemyController* Target() const { return m_target; }

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    // A live zombie as this frame sees it: read once, used by every direction tried.
    struct Zombie {
        EnemyController* enemy;
        Vec3 position;
        bool boss;
    };
    // Zombies within reach of the rays ahead, for the per-direction penalty.
    struct Near {
        Vec3 unit;       // from the car towards it
        float closeness; // 1 at the car, 0 at lookAhead
    };

    void GatherZombies(Vec3 pos);
    Vec3 ChooseHeading(Vec3 pos);
    float Blocked(Vec3 pos, Vec3 dir) const;
    bool AnyObstacleWithinReach(Vec3 pos) const;
    // `score` less the pull away from zombies within the rays' reach in `dir`.
    float NearPenalised(float score, Vec3 dir) const;
    EnemyController* PickTarget(Vec3 pos) const;
    void UpdateStuck(Vec3 pos);
    // A level-up choice that is open gets the first skill offered, as a thumb would tap it.
    bool AnswerSkillChoice();

    std::vector<Zombie> m_zombies;
    std::vector<Near> m_near;
    Vec3 m_heading{1, 0, 0};
    EnemyController* m_target = nullptr;
    Vec3 m_lastCheckPos{};
    float m_checkTimer = 0;
    float m_escapeTimer = 0;
    float m_escapeTurn = 90;
};

}  // namespace wm
