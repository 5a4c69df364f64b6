#pragma once
// `wrackmoor --run`: a run of the current stage straight away, in the window or headless.
//
// The scene builder calls SetUpRunMode(options) once the "Wrackmoor" scene is being built:
// it reseeds the random source with `--seed`, assembles the same scene as a menu run
// (BuildPlayableScene: world, rivals, HUD, scoreboard, pause, result screen, menus),
// applies `--stage N` (progress N - 1), adds the bot for `--autopilot`, and starts the run on
// the first frame. When the run ends (INGAME_STAGEEND) the result screen pays, and the line
//   RESULT {"isClear":..,"gold":..,"dia":..,"carName":..,"rank":..,"killZombie":..,"stage":N,"simSeconds":..}
// goes to stdout. Headless or with the bot, RunModeFinished() turns true once the result
// screen has been up for a moment: the frame loop then stops and the app quits with the
// full save; a person in the window closes the result screen and plays on from the menu.
// `stage` is the 1-based stage played, `simSeconds` the game seconds from the run start
// to the result.

#include <string>

#include "app/CommandLine.h"

namespace wm {

class AutoPilot;
struct RunScene;
struct StageEndData;

// Safety net of a headless bot run: after this much game time the run is given up as a loss.
constexpr double kRunModeMaxSimSeconds = 1800;

void SetUpRunMode(const AppOptions& options);
bool RunModeFinished();
// While held, the result screen stays up past its moment (a script taps through it first).
void HoldRunModeResult(bool held);
// The RESULT line printed (without the newline); empty before the run ended.
const std::string& RunModeResultLine();
// Back to no run (tests, a second scene load).
void ResetRunMode();

// Everything a game leaves behind in the process put back, so that the next one starts as
// a fresh process would: the scene, event listeners, input, tweens, sticks, the UI focus, the
// navigation surface, the time scale and run mode.
void ResetProcessWorld();
// The tables, profile and game state put back to a first start's.
void ResetGameData();
// Both: a benchmark case or a test run that must equal a fresh process.
void ResetToFreshGame();

std::string FormatRunResult(const StageEndData& data, int stage, double simSeconds);

}  // namespace wm
