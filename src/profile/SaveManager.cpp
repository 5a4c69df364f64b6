/*
 * Loads the profile from a save store into UserManager and GameManager, and writes it back as one
 * transaction. Init repairs what it reads (bad numbers, unknown cars) before handing it on, then
 * reports the sound switches to the registered handler. SaveOwned, SaveGoods, pause and quit all
 * end in SaveAll. Init has to come before the first save, or the in-memory defaults would
 * overwrite the stored profile.
 */
#include "profile/SaveManager.h"

#include <algorithm>
#include <set>

#include "core/GameManager.h"
#include "data/CarInfoTable.h"
#include "data/SkillInfoTable.h"
#include "data/TableManager.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "profile/UserManager.h"

namespace wm {
namespace {

// Owned cars from a save: unknown and repeated keys go; the default car stands in for an empty list.
std::vector<std::string> KnownCars(const std::vector<std::string>& saved, const CarInfoTable& cars) {
    // The saved order is kept: if the table knows only C001 and C002, the list C002, X, C002, C001
    // becomes C002, C001.
    std::vector<std::string> kept;
    for (const std::string& key : saved) {
        if (std::find(kept.begin(), kept.end(), key) != kept.end()) continue;
        if (!cars.IsExist(key)) {
            Log::Warning("SaveManager: saved car \"" + key + "\" is not in the car table; dropped");
            continue;
        }
        kept.push_back(key);
    }
    if (kept.empty()) kept.emplace_back(UserManager::kDefaultCarKey);
    return kept;
}

}  // namespace

SaveManager::SoundSwitches& SaveManager::SoundHandler() {
    // A function-local static is built on first use, so a handler can be registered even during
    // static initialisation.
    static SoundSwitches handler;
    return handler;
}

void SaveManager::SetSoundSwitchHandler(SoundSwitches handler) { SoundHandler() = std::move(handler); }

int SaveManager::LoadIntData(SaveStore& store, const std::string& key) {
    if (const std::optional<int> value = store.GetInt(key)) return *value;
    // A value that is there but cannot be read is the player's wallet or progress: kept, never written over.
    if (const std::optional<std::string> aside = store.KeepAside(key)) {
        Log::Warning("LoadData: the value of " + key + " cannot be read; it was kept under " + *aside +
                     " and " + key + " starts again at 0");
    } else {
        Log::Warning("LoadData: key is not found " + key);
    }
    // Must come after KeepAside, because this write replaces the unreadable value.
    store.SetInt(key, 0);
    return 0;
}

int SaveManager::LoadIntData(const std::string& key) { return LoadIntData(SaveStore::Main(), key); }

void SaveManager::Init(SaveStore& store, const CarInfoTable& cars) {
    // UserManager and GameManager keep a negative wallet or progress from a damaged save at 0.
    UserManager::SetGold(LoadIntData(store, kGoldKey));
    UserManager::SetDia(LoadIntData(store, kDiaKey));
    if (const auto done = store.GetBool(kTutorialKey)) UserManager::SetIsTutorial(*done);
    const int maxStage = LoadIntData(store, kMaxStageKey);
    if (maxStage > kMaxStageLimit)
        Log::Warning("SaveManager: saved maxStage " + std::to_string(maxStage) + " is beyond any stage; read as " +
                     std::to_string(kMaxStageLimit));
    // Both ends are clamped, though only the upper one is logged here: -3 becomes 0 and 5000000
    // becomes 1000000.
    GameManager::SetMaxStage(std::clamp(maxStage, 0, kMaxStageLimit));
    if (const auto on = store.GetBool(kSfxKey)) UserManager::SetSFXSound(*on);
    if (const auto on = store.GetBool(kBgmKey)) UserManager::SetBGMSound(*on);
    // Runs once both switches are loaded. The profile stores "on" while the handler takes "muted",
    // hence the negations: a stored true for "BGMMute" arrives as musicMuted = false. A missing
    // key passes on the value already in UserManager.
    if (const SoundSwitches& apply = SoundHandler()) apply(!UserManager::BGMSound(), !UserManager::SFXSound());
    // A missing list leaves the cars in memory alone; a stored but empty one goes through
    // KnownCars and becomes the default car.
    if (const auto saved = store.GetStringArray(kUnlockCarsKey)) UserManager::SetHaveCarKey(KnownCars(*saved, cars));
    if (auto saved = store.GetIntMap(kSkillSaveKey)) {
        // A negative count is raised to 0 and the entry stays, since the key's presence alone
        // marks the skill as owned.
        for (auto& [key, cards] : *saved) cards = std::max(cards, 0);
        UserManager::SetHaveSkillKey(std::move(*saved));
    }
}

void SaveManager::Init() { Init(SaveStore::Main(), TableManager::CarInfoTable()); }

void SaveManager::SaveSkill(SaveStore& store) { store.SetIntMap(kSkillSaveKey, UserManager::HaveSkillKey()); }
void SaveManager::SaveSkill() { SaveSkill(SaveStore::Main()); }

bool SaveManager::SaveOwned(SaveStore& store) {
    return SaveAll(store, TableManager::CarInfoTable(), TableManager::SkillInfoTable());
}
bool SaveManager::SaveOwned() { return SaveOwned(SaveStore::Main()); }

void SaveManager::SaveGoods(SaveStore& store) { SaveOwned(store); }
void SaveManager::SaveGoods() { SaveOwned(); }

bool SaveManager::SaveAll(SaveStore& store, CarInfoTable& cars, SkillInfoTable& skills) {
    // Checked before the transaction opens, so a refused save leaves nothing half begun.
    if (!store.IsOpen() || store.IsReadOnly()) {
        // Said once: the player was told at start that this session is not kept.
        static bool told = false;
        // The flag is shared by every call in the process, so later refusals return false without
        // a log line.
        if (!told) Log::Error("SaveManager: the save store cannot be written; the profile is not saved");
        told = true;
        return false;
    }
    // Every write up to Commit goes to this same store, including those of the two tables, which
    // is why they are handed `store`. A write placed after Commit would fall outside the
    // transaction.
    store.BeginTransaction();
    store.SetBool(kTutorialKey, UserManager::IsTutorial());
    store.SetInt(kGoldKey, UserManager::Gold());
    store.SetInt(kDiaKey, UserManager::Dia());
    store.SetInt(kMaxStageKey, GameManager::MaxStage());
    store.SetBool(kBgmKey, UserManager::BGMSound());
    store.SetBool(kSfxKey, UserManager::SFXSound());
    SaveSkill(store);
    cars.SaveCarInfo(UserManager::HaveCarKey(), store);
    skills.SaveSkillLevel(store);
    // The result is passed up so that a caller of SaveOwned or SaveAll can tell a kept change from
    // one that exists only in memory.
    const bool saved = store.Commit();
    if (!saved) Log::Error("SaveManager: the save was not written; the previous one stays");
    return saved;
}

bool SaveManager::SaveAll() {
    return SaveAll(SaveStore::Main(), TableManager::CarInfoTable(), TableManager::SkillInfoTable());
}

// Empties the store only. The profile in memory is untouched, so the next SaveAll writes it back
// unless it has been reset as well.
void SaveManager::DeleteAllData() { SaveStore::Main().DeleteAll(); }

void SaveManager::OnApplicationPause(bool paused) {
    // Resuming saves nothing.
    if (paused) SaveAll();
}

void SaveManager::OnApplicationQuit() { SaveAll(); }

}  // namespace wm
