/*
 * Gives widget tests a clean scene, builders for canvases and widgets, and pointer input in screen
 * pixels. A test builds its widgets, injects pointer events, then calls Frame so that the engine
 * steps with those events inside one input frame. Scene, input, UI and tween state are shared by
 * the whole process, hence the resets around each test. A recorder component notes the pointer
 * events that reach it, so tests can check their order.
 */
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/render/NullRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/EventTrigger.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/SpriteRegistry.h"
#include "platform/widgets/UiSystem.h"
#include "support/SceneReset.h"

// An empty scene, a 1280x720 screen, no pointers; frames step on the virtual clock
// with the input frame around them as the app's loop does.
class UiTest : public ::testing::Test {
public:
    void SetUp() override {
        ClearScene();
        // 50 frames a second makes a step of 0.02 s, the same delta that Frame hands to the input.
        wm::Time::SetTargetFrameRate(50);
        wm::Input::Reset();
        wm::UiSystem::Reset();
        SetScreen(1280, 720);
    }
    void TearDown() override {
        ClearScene();
        wm::Input::Reset();
        wm::UiSystem::Reset();
        wm::TweenManager::Reset();
    }

    static void ClearScene() { wm::test::ClearScene(); }

    // Both modules keep the size and must agree: pointer positions are flipped with the input's
    // height, while widgets are laid out with the UI's.
    void SetScreen(int w, int h) {
        wm::Input::SetScreenSize(w, h);
        wm::UiSystem::SetScreenSize({float(w), float(h)});
    }

    static void Frame() {
        wm::Input::BeginFrame(0.02f);
        wm::Engine::StepVirtual();
        wm::Input::EndFrame();
    }

    // Screen pixels (y down) to the input module's space (y up).
    static wm::Vec2 In(wm::Vec2 screen) { return {screen.x, wm::Input::ScreenSize().y - screen.y}; }
    // On the 720 px high screen a press at (100, 40) is injected as (100, 680).
    static void Down(int id, wm::Vec2 p) { wm::InputInjector::PointerDown(id, In(p)); }
    static void MoveTo(int id, wm::Vec2 p) { wm::InputInjector::PointerMove(id, In(p)); }
    static void Up(int id) { wm::InputInjector::PointerUp(id); }
    // Press and release get a frame each, so the press is handled before the release arrives.
    static void Tap(int id, wm::Vec2 p) {
        Down(id, p);
        Frame();
        Up(id);
        Frame();
    }

    static wm::Canvas* MakeCanvas(const char* name = "Canvas", int sortOrder = 0) {
        wm::GameObject* go = wm::GameObject::Create(name);
        auto* canvas = go->AddComponent<wm::Canvas>();
        canvas->sortOrder = sortOrder;
        return canvas;
    }

    // Works for component types with offset and size members. The parent is dereferenced, so it
    // must not be null.
    template <typename T = wm::Image>
    static T* MakeWidget(const char* name, wm::Component* parent, wm::Vec2 offset, wm::Vec2 size) {
        wm::GameObject* go = wm::GameObject::Create(name, &parent->transform());
        T* w = go->AddComponent<T>();
        w->offset = offset;
        w->size = size;
        return w;
    }
};

// Writes every pointer event it gets as "<kind><pointer id>" into a shared log.
class EventRecorder : public wm::Component, public wm::IPointerHandler {
public:
    // Not owned, and may stay null; several recorders can share one log to show the order between
    // widgets.
    std::vector<std::string>* log = nullptr;
    std::vector<wm::PointerEventData> events;

    void OnPointerDown(const wm::PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(const wm::PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const wm::PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(const wm::PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const wm::PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const wm::PointerEventData& e) override { Note("end", e); }

private:
    // Keeps the full event even without a log. A press by pointer 1 on an object named "Bar" is
    // logged as "Bar:down1".
    void Note(const char* kind, const wm::PointerEventData& e) {
        events.push_back(e);
        if (log) log->push_back(Name() + ":" + kind + std::to_string(e.pointerId));
    }
};
