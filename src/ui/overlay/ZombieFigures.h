#pragma once
// The six display-only figures of the zombie showcase (default, Z1..Z4, boss), standing
// in a row on a showcase stage. Each is an EnemyController with one body per zombie look
// and nothing else: no colliders, agent, rigid body, movement or effects, so bullets,
// skills, cars and the spawner never meet them. SetObjectUI picks the body to show.
//
//   Figure<i>        EnemyController (active; every body hidden until dressed)
//     <body name>    EnemyBodyController, MeshRenderer (inactive)

#include <array>

namespace wm {

class EnemyController;
class ShowcaseStage;

class ZombieFigures {
public:
    static constexpr int kCount = 6;
    // Slot order of UI_ZombieSettingPanel: default, Z1, Z2, Z3, Z4, Boss.
    using Figures = std::array<EnemyController*, kCount>;

    // On the stage's turntable; spacing, scale and turn from assets/Scene/Showcase.json
    // (section ZombieStand: spacing, modelScale, yaw).
    static Figures Build(ShowcaseStage& stage);
};

}  // namespace wm
