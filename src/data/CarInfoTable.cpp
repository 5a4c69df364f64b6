#include "data/CarInfoTable.h"

#include "data/TableLoader.h"
#include "platform/store/SaveStore.h"

namespace wm {

CarInfoTable::CarInfoTable() : CarInfoTable(LoadRowsLogged<CarTableData>(), &SaveStore::Main()) {}

CarInfoTable::CarInfoTable(const std::vector<CarTableData>& rows, const SaveStore* store) : InfoTable("CarTable") {
    // The store hands back nothing for a value of another type, which then counts as never saved.
    if (store && store->IsOpen()) {
        if (auto saved = store->GetStringArrayMap(carInfosSaveKey)) skillDatas = std::move(*saved);
        if (auto saved = store->GetIntArrayMap(carUpLevelSaveKey)) carUpDatas = std::move(*saved);
    }
    for (const CarTableData& row : rows) {
        auto car = std::make_shared<CarInfo>(row);
        if (const auto it = skillDatas.find(row.id); it != skillDatas.end()) car->SetSkill(it->second);
        if (const auto it = carUpDatas.find(row.id); it != carUpDatas.end()) car->SetUpgradeLevels(it->second);
        AddInfo(row.id, std::move(car));
    }
}

void CarInfoTable::SaveCarInfo(const std::vector<std::string>& unlockCars, SaveStore& store) {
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
