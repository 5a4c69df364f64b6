#pragma once
// `wrackmoor --simulate N`: a career played by the bot, to measure the balance instead of
// guessing it. Each run is the one `--headless --run --autopilot` plays (the same scene,
// the same payout); between runs a thrifty player spends what the run paid through the
// same profile, car-record and roulette services the screens use:
//
//   gold      1. the next level of a fitted skill whose cards are in hand;
//             2. the cheapest next level of the current car's attack, hit points or gold bonus
//                (of a car bought and not yet driven: its attack only);
//   diamonds  half of what every run pays is put by for the next car: a model that out-guns
//             the current one (damage per second, both new), the strongest affordable. A new
//             car starts at level 0, so it is driven only once its upgrades out-gun the car
//             driven; until then the gold upgrades go to it. Anything else may take only the
//             diamonds above the fund: an attack-speed level, then a skill-screen roulette
//             spin, then a move-speed level;
//   skills    every won skill is fitted into a free slot of the current car, rarest first.
//
// A cleared stage also spins the result screen's free roulette from its map's box. Videos
// are watched only with `--videos`. A lost stage is tried again. The same seed and the same
// starting save give the same table.

#include <iosfwd>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace wm {

// One row of the table: everything about one stage, over all its tries.
struct SimStageRow {
    int stage = 0;  // 1-based
    std::string map;
    int tries = 0;
    int clears = 0;
    double medianClearSeconds = 0;  // game seconds; 0 without a clear
    double medianRank = 0;
    long long gold = 0;  // earned over all tries, videos included
    long long dia = 0;
    int walletGold = 0;  // after the spending that followed the stage's last try
    int walletDia = 0;
    std::string car;  // the car driven on the stage's last try, after the spending
    int carLevels = 0;  // that car's five upgrade levels added up
    int skills = 0;     // skills fitted to it
};

struct SimReport {
    uint64_t seed = 0;
    int runs = 0;
    std::vector<SimStageRow> stages;
    // Set when the career stopped before N runs (every stage cleared).
    std::string stoppedEarly;
};

struct SimOptions {
    int runs = 0;
    uint64_t seed = 0;
    bool videos = false;
};

// Plays the career on the open save store and the loaded tables; `progress` (may be null)
// gets one line per run.
SimReport SimulateCareer(const SimOptions& options, std::ostream* progress);

std::string FormatSimTable(const SimReport& report);
std::string FormatSimCsv(const SimReport& report);

// The save a career is played on: `--save PATH` when given (it must not exist yet: the bot
// would spend a player's goods), otherwise a new file in the temporary folder.
std::string SimulationSavePath(const std::string& givenPath, std::string* error);
// Removes the temporary save once the career is over; a given one is kept.
void RemoveSimulationSave(const std::string& givenPath, const std::string& usedPath);

// The whole `--simulate` mode after the store and tables are open: plays, prints the table to
// stdout and the CSV to `--csv`. Returns the exit code.
int RunSimulateMode(const AppOptions& options, uint64_t seed);

}  // namespace wm
