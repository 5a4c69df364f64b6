#pragma once
// The player cars with the saved loadouts and upgrade levels applied.

#include <map>
#include <string>
#include <vector>

#include "data/CarInfo.h"
#include "data/InfoTable.h"

namespace wm {

class SaveStore;

class CarInfoTable : public InfoTable<CarInfo> {
public:
    static constexpr const char* carInfosSaveKey = "CarInfos";
    static constexpr const char* unlockCarsSaveKey = "UnlockCars";
    static constexpr const char* carUpLevelSaveKey = "CarUpLevel";

    // From the asset, with the main save store.
    CarInfoTable();
    // From rows already read; `store` may be null (nothing saved).
    CarInfoTable(const std::vector<CarTableData>& rows, const SaveStore* store);

    // Writes "UnlockCars" (the owned cars, from the profile), "CarInfos" and "CarUpLevel".
    void SaveCarInfo(const std::vector<std::string>& unlockCars, SaveStore& store);
    void SaveCarInfo(const std::vector<std::string>& unlockCars);

    const std::map<std::string, std::vector<std::string>>& SkillDatas() const { return skillDatas; }
    const std::map<std::string, std::vector<int>>& CarUpDatas() const { return carUpDatas; }

private:
    std::map<std::string, std::vector<std::string>> skillDatas;
    std::map<std::string, std::vector<int>> carUpDatas;
};

}  // namespace wm
