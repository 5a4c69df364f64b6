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
#include "support/EventRecorder.h"
#include "support/GameWorldReset.h"
#include "world/JoyStick.h"

namespace wm::test {

class VehicleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetWorldAt50Fps();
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
