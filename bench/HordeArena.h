#pragma once
// The stage of the fight benchmarks: a fresh engine with a baked arena of radius 75 and a
// ring of twelve crates, and a stand-in for the player's car that drives round a circle of
// radius 25, so that a horde chasing it keeps re-planning and turning.

#include <cmath>

#include "core/EventManager.h"
#include "core/Layers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Time.h"
#include "platform/nav/NavGeometry.h"
#include "platform/nav/Navigation.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/tween/TweenManager.h"
#include "world/CarBody.h"

namespace wm::bench {

class Circler : public Component {
protected:
    void Update() override {
        m_angle += Time::DeltaTime() * 0.25f;
        transform().SetPosition({std::sin(m_angle) * 25, 0, std::cos(m_angle) * 25});
    }

private:
    float m_angle = 0;
};

// Everything from earlier cases gone, the 40 fps cap, seed 1 and the arena's surface baked.
inline void ResetHordeArena() {
    Log::SetMuted(true);
    Engine::Reset();
    EventManager::clear();
    TweenManager::Reset();
    Time::SetTargetFrameRate(40);
    Random::Seed(1);
    NavArenaGeometry arena = NavArenaGeometry::Disc(75);
    for (int i = 0; i < 12; ++i) {
        const float a = static_cast<float>(i) / 12 * 2 * kPi;
        arena.obstacles.push_back(NavObstacle::Box({std::sin(a) * 45, std::cos(a) * 45}, {4, 4}, 3));
    }
    Navigation::Main().Bake(arena);
}

inline GameObject* MakeCirclingCar() {
    GameObject* root = GameObject::Create("Car");
    root->SetTag(Tags::Player);
    root->SetLayer(Layers::Car);
    root->AddComponent<Rigidbody>()->SetKinematic(true);
    root->AddComponent<Circler>();
    GameObject* body = GameObject::Create("Body", &root->transform());
    body->SetTag(Tags::Player);
    body->SetLayer(Layers::Car);
    auto* box = body->AddComponent<BoxCollider>();
    box->SetSize({2, 1.8f, 4});
    box->SetCenter({0, 0.9f, 0});
    body->AddComponent<CarBody>()->Init([](float) {});
    return root;
}

}  // namespace wm::bench
