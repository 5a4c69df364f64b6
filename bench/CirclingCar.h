#pragma once
// A stand-in for the player's car that drives round a circle of radius 25, so that a
// horde chasing it keeps re-planning and turning. Shared by the fight benchmarks.

#include <cmath>

#include "core/Layers.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "vehicle/CarBody.h"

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
