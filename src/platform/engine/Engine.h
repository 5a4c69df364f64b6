#pragma once
// The frame loop. One Step is one frame, in this order:
//   1. Time advances by the frame (game time = frame x time scale).
//   2. Start of components enabled since the last frame (creation order).
//   3. Physics steps: while a fixed step of game time is due: FixedUpdate of every
//      component, then the FixedStep systems (the physics world, its triggers), then
//      the AfterFixedStep systems (poses kept for drawing between steps).
//   4. Start again for components made during the physics steps.
//   5. BeforeUpdate systems (the navigation crowd: the steps of its own rate owed), then
//      Update of every component.
//   6. Call phase: delayed and repeating calls that are due, in request order.
//   7. Routine phase: routines whose wait is over resume, in start order.
//   8. LateUpdate of every component, then AfterLateUpdate systems (tweens, particles).
//   9. Objects whose delayed destruction is due are destroyed; every destruction asked
//      for this frame happens (OnDisable, OnDestroy); then EndOfFrame systems (scene loads).
// Components, objects, routines and calls are visited in creation order, so a run is
// the same every time for the same inputs.

#include <cstdint>
#include <functional>
#include <vector>

namespace wm {

class GameObject;
class Component;

// AfterReset runs at the end of Engine::Reset (dt 0), for modules that keep their own clocks.
enum class EnginePhase { FixedStep, BeforeUpdate, AfterLateUpdate, EndOfFrame, AfterFixedStep, AfterReset };

class Engine {
public:
    // One frame of the given real length.
    static void Step(float realFrameSeconds);
    // One frame of the virtual clock (the frame-rate cap's frame length).
    static void StepVirtual();
    static void StepFrames(int frames);
    // Virtual frames until at least `gameSeconds` of game time have passed (time scale > 0).
    static void StepGameSeconds(double gameSeconds);

    // Destroys every object at once (with their hooks) and resets time, routines and calls.
    // Systems stay registered. Tests call it between cases.
    static void Reset();

    static const std::vector<GameObject*>& Objects();
    static size_t ObjectCount();

    // Hooks for engine modules (physics, navigation, tweens, scenes); `dt` is the
    // game seconds of the step or frame.
    static int AddSystem(EnginePhase phase, std::function<void(float dt)> system);
    static void RemoveSystem(int id);

    // Application notifications, sent to every awake component of an active object.
    static void ApplicationPause(bool paused);
    static void ApplicationQuit();
    // Set from ApplicationQuit on: scene singletons answer null from then on.
    static bool IsQuitting();

    // Destroys at once, hooks included (scene unloads; tests).
    static void DestroyImmediate(GameObject* obj);

    // How far game time has gone from the last physics step towards the next one, 0..1
    // (drawing places moving bodies between their last two steps by it).
    static float FixedStepFraction();

    // Frame-phase flags, for code that must know where it is called from.
    static bool InCallPhase();

private:
    friend class GameObject;
    friend class Component;
};

}  // namespace wm
