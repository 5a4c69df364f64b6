#include "app/MenuScript.h"

#include <fcntl.h>
#include <unistd.h>

#include <iostream>
#include <random>

#include "data/CarInfoTable.h"
#include "data/TableManager.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/store/SaveStore.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/garage/UI_GaragePanel.h"

namespace wm {
namespace {

constexpr int kFramesPerTap = 6;
constexpr int kStatCount = static_cast<int>(CarStatType::MAX);

// What a tap must leave in the store: the wallet charged and the car or level added, or
// nothing at all when the wallet is short or there is nothing left to buy.
nlohmann::json Expected(nlohmann::json state, const CarInfo& car, int stat) {
    const bool owned = std::find(state["cars"].begin(), state["cars"].end(), car.id) != state["cars"].end();
    auto charge = [&](PriceType type, int price) {
        const char* purse = type == PriceType::GOLD ? "gold" : type == PriceType::DIA ? "dia" : nullptr;
        if (!purse || price < 0 || state[purse].get<int>() < price) return false;
        state[purse] = state[purse].get<int>() - price;
        return true;
    };
    if (stat < 0) {
        if (!owned && charge(car.priceType, car.price)) {
            state["cars"].push_back(car.id);
            std::sort(state["cars"].begin(), state["cars"].end());
        }
        return state;
    }
    if (!owned) return state;
    const UpgradePrice price = car.GetUpgradePrice(static_cast<CarStatType>(stat));
    if (car.GetStatLevel(static_cast<CarStatType>(stat)) >= 0 && charge(price.priceType, price.price)) {
        nlohmann::json& level = state["levels"][car.id][static_cast<size_t>(stat)];
        level = level.get<int>() + 1;
    }
    return state;
}

class MenuScript : public Component {
public:
    std::string journalPath;
    uint64_t seed = 0;

protected:
    void Start() override {
        m_random.seed(seed);
        m_journal = ::open(journalPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        if (m_journal < 0) Log::Error("menu script: cannot write " + journalPath);
        GUIManager::Show("Garage");
    }
    void OnDestroy() override {
        if (m_journal >= 0) ::close(m_journal);
    }
    void Update() override {
        if (m_journal < 0 || ++m_frames % kFramesPerTap != 0) return;
        GameObject* panelObject = GameObject::Find("GaragePanel");
        UI_GaragePanel* panel = panelObject ? panelObject->GetComponent<UI_GaragePanel>() : nullptr;
        if (!panel || panel->carInfoes.empty()) return;
        // Choose a car the way a player pages to it, then buy it or one of its stats.
        const int count = static_cast<int>(panel->carInfoes.size());
        const int target = static_cast<int>(m_random() % static_cast<uint64_t>(count));
        panel->ChangeCar((target - panel->curIndex + count) % count);
        CarInfo* car = panel->CurCar();
        if (!car) return;
        const int stat = UserManager::IsHaveCar(car->id) ? static_cast<int>(m_random() % kStatCount) : -1;

        const CarInfoTable& cars = TableManager::CarInfoTable();
        const nlohmann::json before = StoreState(SaveStore::Main(), cars);
        const nlohmann::json expected = Expected(before, *car, stat);
        Write("BEGIN " + before.dump() + "\nEXPECT " + expected.dump() + "\n");
        if (stat < 0) {
            panel->BuyCar();
        } else {
            panel->CarUpgrade(stat);
        }
        const nlohmann::json after = StoreState(SaveStore::Main(), cars);
        Write("DONE " + after.dump() + "\n");
        if (after != expected) {
            std::cout << "MENU-SCRIPT MISMATCH " << (stat < 0 ? "buy " : "upgrade ") << car->id
                      << (stat < 0 ? "" : " stat " + std::to_string(stat)) << ": the store holds " << after.dump()
                      << ", not " << expected.dump() << std::endl;
        }
    }

private:
    // The line must be on disk before the tap, or a kill could outrun it.
    void Write(const std::string& text) {
        if (::write(m_journal, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
            Log::Error("menu script: cannot write " + journalPath);
        }
        ::fdatasync(m_journal);
    }

    std::mt19937_64 m_random;
    int m_journal = -1;
    int m_frames = 0;
};

}  // namespace

nlohmann::json StoreState(const SaveStore& store, const CarInfoTable& cars) {
    nlohmann::json state;
    state["gold"] = store.GetInt(SaveManager::kGoldKey).value_or(0);
    state["dia"] = store.GetInt(SaveManager::kDiaKey).value_or(0);
    state["maxStage"] = store.GetInt(SaveManager::kMaxStageKey).value_or(0);
    std::vector<std::string> owned = store.GetStringArray(CarInfoTable::unlockCarsSaveKey)
                                         .value_or(std::vector<std::string>{UserManager::kDefaultCarKey});
    std::sort(owned.begin(), owned.end());
    state["cars"] = owned;
    const auto levels = store.GetIntArrayMap(CarInfoTable::carUpLevelSaveKey).value_or(std::map<std::string, std::vector<int>>{});
    state["levels"] = nlohmann::json::object();
    for (const auto& car : cars.GetArray()) {
        std::vector<int> row(kStatCount, 0);
        if (const auto it = levels.find(car->id); it != levels.end()) {
            for (size_t i = 0; i < row.size() && i < it->second.size(); ++i) row[i] = it->second[i];
        }
        state["levels"][car->id] = row;
    }
    return state;
}

void StartMenuScript(const std::string& journalPath, uint64_t seed) {
    GameObject* object = GameObject::Create("MenuScript", nullptr, false);
    MenuScript* script = object->AddComponent<MenuScript>();
    script->journalPath = journalPath;
    script->seed = seed;
    object->SetActive(true);
}

}  // namespace wm
