#pragma once
#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"

// Every test starts from an empty scene at frame 0 with a 0.02 s virtual frame.
class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        wm::Engine::Reset();
        wm::Time::SetTargetFrameRate(50);
    }
    void TearDown() override { wm::Engine::Reset(); }
};
