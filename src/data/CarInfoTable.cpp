/*
 * Builds the cars from table rows, lays saved skills and upgrade levels over them, and writes both
 * back to the store. The two maps, keyed by car id, hold the loaded data until a save rebuilds
 * them from the live cars, so changes made to a car in between show only in the car.
 */
#include "data/CarInfoTable.h"

#include "data/TableLoader.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"

namespace wm {

namespace {

// A skill fitted twice would count twice for the car while its weapon holds it once: a
// repeat empties its slot.
std::vector<std::string> WithoutRepeats(const std::string& carId, std::vector<std::string> keys) {
    for (size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].empty()) continue;
        // Only earlier slots are compared, so the first copy stays: a, b, a becomes a, b and an
        // empty third slot. Clearing instead of erasing keeps later keys in their slots.
        for (size_t j = 0; j < i; ++j) {
            if (keys[j] != keys[i]) continue;
            Log::Warning("CarInfos: car " + carId + " has skill \"" + keys[i] + "\" in slots " + std::to_string(j + 1) +
                         " and " + std::to_string(i + 1) + "; slot " + std::to_string(i + 1) + " is emptied");
            keys[i].clear();
            break;
        }
    }
    return keys;
}

}  // namespace

CarInfoTable::CarInfoTable() : CarInfoTable(LoadRowsLogged<CarTableData>(), &SaveStore::Main()) {}

CarInfoTable::CarInfoTable(const std::vector<CarTableData>& rows, const SaveStore* store) : InfoTable("CarTable") {
    // The store hands back nothing for a value of another type, which then counts as never saved.
    if (store && store->IsOpen()) {
        if (auto saved = store->GetStringArrayMap(carInfosSaveKey)) skillDatas = std::move(*saved);
        if (auto saved = store->GetIntArrayMap(carUpLevelSaveKey)) carUpDatas = std::move(*saved);
    }
    for (const CarTableData& row : rows) {
        auto car = std::make_shared<CarInfo>(row);
        if (const auto it = skillDatas.find(row.id); it != skillDatas.end()) {
            // The cleaned list goes back into the map too, so SkillDatas agrees with the car.
            it->second = WithoutRepeats(row.id, std::move(it->second));
            car->SetSkill(it->second);
        }
        if (const auto it = carUpDatas.find(row.id); it != carUpDatas.end()) car->SetUpgradeLevels(it->second);
        AddInfo(row.id, std::move(car));
    }
}

void CarInfoTable::SaveCarInfo(const std::vector<std::string>& unlockCars, SaveStore& store) {
    // Rebuilding from scratch drops saved entries whose id has no car in the table.
    skillDatas.clear();
    carUpDatas.clear();
    for (const Ptr& car : infoDictionary) {
        skillDatas[car->id] = std::vector<std::string>(car->skillkeys.begin(), car->skillkeys.end());
        carUpDatas[car->id] = car->GetUpgradeLevels();
    }
    store.SetStringArray(unlockCarsSaveKey, unlockCars);
    store.SetStringArrayMap(carInfosSaveKey, skillDatas);
    store.SetIntArrayMap(carUpLevelSaveKey, carUpDatas);
}

void CarInfoTable::SaveCarInfo(const std::vector<std::string>& unlockCars) {
    SaveCarInfo(unlockCars, SaveStore::Main());
}

}  // namespace wm
