#pragma once
// A scripted player in the garage, for the crash test (hidden flag `--menu-script JOURNAL`):
// every few frames it taps a purchase (a car or a stat upgrade of a random car) on the garage
// screen. Before each tap it appends what the save store holds and what it must hold once the
// purchase is made to JOURNAL, flushed to disk; after the tap, what the store holds:
//   BEGIN <state>  EXPECT <state>  DONE <state>
// A DONE that differs from its EXPECT is also printed as "MENU-SCRIPT MISMATCH ...".
// `--store-state` prints the state of the save as "STATE <state>" and quits.

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace wm {

class SaveStore;
class CarInfoTable;

// What the player owns as the store holds it: wallet, progress, cars and upgrade levels
// (a car missing from "CarUpLevel" counts as all zeros).
nlohmann::json StoreState(const SaveStore& store, const CarInfoTable& cars);

// Adds the scripted player to the loaded menu scene.
void StartMenuScript(const std::string& journalPath, uint64_t seed);

}  // namespace wm
