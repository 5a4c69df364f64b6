#pragma once
// An empty scene at 50 frames a second (one physics step a frame), a clean bus and
// released sticks, plus a recorder of the events a case cares about.

#include <any>
#include <gtest/gtest.h>
#include <vector>

#include "core/EventManager.h"
#include "core/GameManager.h"
#include "data/CarInfo.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/tween/TweenManager.h"
#include "vehicle/JoyStick.h"

namespace wm::test {

struct Recorded {
    EVENT_TYPE type;
    std::any param;
};

// Keeps every publication of the given events in order.
class EventRecorder : public Component {
public:
    std::vector<Recorded> events;
    void Listen(std::initializer_list<EVENT_TYPE> types) {
        for (EVENT_TYPE t : types) {
            EventManager::on(t, OnEvent::Bind(this, &EventRecorder::Record));
            m_types.push_back(t);
        }
    }
    void Record(EVENT_TYPE type, Component*, const std::any& param) { events.push_back({type, param}); }
    int Count(EVENT_TYPE type) const {
        int n = 0;
        for (const Recorded& r : events) n += r.type == type;
        return n;
    }
    std::vector<EVENT_TYPE> Types() const {
        std::vector<EVENT_TYPE> out;
        for (const Recorded& r : events) out.push_back(r.type);
        return out;
    }

protected:
    void OnDestroy() override {
        for (EVENT_TYPE t : m_types) EventManager::off(t, OnEvent::Bind(this, &EventRecorder::Record));
    }

private:
    std::vector<EVENT_TYPE> m_types;
};

class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        Time::SetTargetFrameRate(50);
        Time::SetFixedDeltaTime(0.02f);
        Time::SetTimeScale(1);
        EventManager::clear();
        TweenManager::Reset();
        Input::Reset();
        JoyStick::ResetShared();
        GameManager::SetGameState(GameState::InGame);
        recorder = GameObject::Create("Recorder")->AddComponent<EventRecorder>();
    }
    void TearDown() override {
        Engine::Reset();
        EventManager::clear();
        TweenManager::Reset();
        Input::Reset();
        JoyStick::ResetShared();
        GameManager::SetGameState(GameState::MainMenu);
    }

    static CarTableData CarRow(const std::string& id, const std::string& model, float hp = 100, float speed = 12) {
        CarTableData row;
        row.id = id;
        row.name = id;
        row.car = model;
        row.hp = hp;
        row.movspd = speed;
        row.atk = 10;
        row.atkspd = 0.5f;
        row.gold = 1;
        return row;
    }

    EventRecorder* recorder = nullptr;
};

}  // namespace wm::test
