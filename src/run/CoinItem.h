#pragma once
// A coin pick-up: touched by the player's car it pays the enemy's gold, once, into the
// run's tally (the result screen pays the tally out, so it is not also put in the wallet).

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace wm {

class MeshRenderer;
class ParticleSystem;
class Transform;
struct EnemyStatInfo;

class CoinItem : public Component {
public:
    bool isEnter = false;
    const EnemyStatInfo* enemyInfo = nullptr;
    ParticleSystem* bodyParticle = nullptr;
    // The visible coin, hidden once collected.
    MeshRenderer* bodyRenderer = nullptr;
    Color textColor = Color(1.0f, 0.85f, 0.2f, 1.0f);

    void Init(const EnemyStatInfo* info, Transform* player);
    // What a pick-up of this enemy pays: its reward gold x the first upgrade step's gold.
    static int Amount(const EnemyStatInfo* info);

    void OnTriggerEnter(Collider& other) override;
};

}  // namespace wm
