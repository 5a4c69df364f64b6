#pragma once
// A scripted player for the crash test (hidden flag `--menu-script JOURNAL`).
// In the menus, every few frames it does one thing a player does to what they own: buys a car
// or a stat upgrade in the garage, spins the skill roulette for diamonds or for a video on the
// skill screen, re-rolls a skill slot of a car for diamonds on the car select, watches (or skips)
// a shop video for gold or diamonds, or exchanges diamonds for gold in the shop. With `--run` it plays the result screen instead: sits through an
// interstitial, then asks for the video that triples the payout and watches or skips it.
// Before the tap that changes what the player owns it appends to JOURNAL, flushed to disk, what
// the save store holds and every state the change may leave (a spin may win a card of any
// skill of its box); once the change is over, what the store holds:
//   STEP <what>  BEGIN <state>  EXPECT <state>...  DONE <state>
// A DONE that is none of its EXPECTs is also printed as "MENU-SCRIPT MISMATCH ...". A video
// asked for is announced when it starts playing: WATCH <what>.
// After every transaction the store commits (payouts, won cards, the quit save too) it appends
//   SAVED <state>
// `--store-state` prints the state of the save as "STATE <state>" and quits.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace wm {

class SaveStore;
class CarInfoTable;

// What the player owns as the store holds it: wallet, progress, cars, upgrade levels (a car
// missing from "CarUpLevel" counts as all zeros) and skill cards.
nlohmann::json StoreState(const SaveStore& store, const CarInfoTable& cars);

// Adds the scripted player to the loaded scene: the menus', or the run's with `inRun`.
void StartMenuScript(const std::string& journalPath, uint64_t seed, bool inRun);

}  // namespace wm
