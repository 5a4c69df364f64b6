#pragma once
// Moves the profile, the stage progress and the car and skill tables' player data
// between memory and the save store: everything is loaded at start-up (Init) and
// written when the application is paused or quits, as one store transaction so a
// crash mid-save leaves the previous save whole. Every change of what the player
// owns (a payout with its progress, a purchase with its price, a won card, a video
// reward) is written at once the same way (SaveOwned), so a crash never leaves one
// half of it on disk.
//
// Save keys (value type; when absent):
//   "goldData", "diaData", "maxStage"  int; 0, written at once (an unreadable value is
//                                      kept under "KEY.unreadable-N" first)
//   "tutorial", "BGMMute", "SFXMute"   bool (the two sound keys: true = on); in-memory defaults
//   "UnlockCars"                       string array of owned cars; ["C001"]
//   "SkillSave"                        map skill key -> spare cards; none
//   "CarInfos", "CarUpLevel"           per-car loadouts and levels (CarInfoTable)
//   "SkillsLevel"                      skill id -> level (SkillInfoTable)
//   "InterAdsNum"                      the advertising front end's counter
// A value stored with another type counts as absent.

#include <functional>
#include <string>

#include "core/SceneSingleton.h"

namespace wm {

class SaveStore;
class CarInfoTable;
class SkillInfoTable;

class SaveManager : public SceneSingleton<SaveManager> {
public:
    static constexpr const char* kClassName = "SaveManager";

    static constexpr const char* kGoldKey = "goldData";
    static constexpr const char* kDiaKey = "diaData";
    static constexpr const char* kMaxStageKey = "maxStage";
    static constexpr const char* kTutorialKey = "tutorial";
    static constexpr const char* kBgmKey = "BGMMute";
    static constexpr const char* kSfxKey = "SFXMute";
    static constexpr const char* kUnlockCarsKey = "UnlockCars";
    static constexpr const char* kSkillSaveKey = "SkillSave";
    static constexpr const char* kInterAdsNumKey = "InterAdsNum";

    // Told the sound switches after every load: (music muted, effects muted).
    // The sound service registers itself; without one the switches wait in UserManager.
    using SoundSwitches = std::function<void(bool musicMuted, bool effectsMuted)>;
    static void SetSoundSwitchHandler(SoundSwitches handler);

    // The start-up load from the game's store (SaveStore::Main()).
    static void Init();
    static void Init(SaveStore& store, const CarInfoTable& cars);

    // The int under `key`; when absent (or of another type) logs it, stores 0 and returns 0.
    static int LoadIntData(const std::string& key);
    static int LoadIntData(SaveStore& store, const std::string& key);

    // A saved maxStage above this is damage, not progress; it reads as this so play never overflows.
    static constexpr int kMaxStageLimit = 1000000;

    // "SkillSave" = the owned skill cards (a part of the full save).
    static void SaveSkill();
    static void SaveSkill(SaveStore& store);
    // Right after a change of what the player owns: the full save as one transaction, so the
    // wallet, the progress, the cars, their upgrades and the skill cards reach the file together.
    static bool SaveOwned();
    static bool SaveOwned(SaveStore& store);
    // The result screen's payout: SaveOwned, so the new maxStage goes with the gold.
    static void SaveGoods();
    static void SaveGoods(SaveStore& store);

    // Everything, in one transaction: "tutorial", "goldData", "diaData", "maxStage",
    // "BGMMute", "SFXMute", "SkillSave", the car table's keys, the skill levels.
    // False when the store did not take it (the previous save stays).
    static bool SaveAll();
    static bool SaveAll(SaveStore& store, CarInfoTable& cars, SkillInfoTable& skills);

    // Deletes the whole save (not called by the game's flows).
    static void DeleteAllData();

protected:
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    static SoundSwitches& SoundHandler();
};

}  // namespace wm
