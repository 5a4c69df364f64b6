#pragma once
// The shared test arena lent to the navigation facility for each case: baked once per suite,
// handed to Navigation::Main() in SetUp and taken back in TearDown, after the agents are gone.

#include <gtest/gtest.h>

#include <memory>

#include "NavTestArena.h"
#include "platform/engine/EngineFixture.h"
#include "platform/engine/Time.h"
#include "platform/nav/Navigation.h"

namespace wm::test {

class LentArenaTest : public EngineTest {
protected:
    static void SetUpTestSuite() { Mesh() = NavMesh::Bake(TestArenaGeometry()); }
    static void TearDownTestSuite() { Mesh().reset(); }
    void SetUp() override {
        EngineTest::SetUp();
        ASSERT_NE(Mesh(), nullptr);
        Navigation::Main().SetNavMesh(std::move(Mesh()));
    }
    void TearDown() override {
        EngineTest::TearDown();  // destroys the agents first
        Mesh() = Navigation::Main().TakeNavMesh();
        Time::SetTimeScale(1);
    }

private:
    static std::unique_ptr<NavMesh>& Mesh() {
        static std::unique_ptr<NavMesh> mesh;
        return mesh;
    }
};

}  // namespace wm::test
