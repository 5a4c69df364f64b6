#include "app/Simulator.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ads/LocalAdService.h"
#include "app/MainScene.h"
#include "app/RunMode.h"
#include "core/EventManager.h"
#include "core/EventPayloads.h"
#include "core/GameManager.h"
#include "data/CarInfoTable.h"
#include "data/CarUpgradeInfo.h"
#include "data/ItemBoxInfo.h"
#include "data/SkillInfoTable.h"
#include "data/TableManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "profile/SaveManager.h"
#include "profile/UserManager.h"
#include "ui/GUIManager.h"
#include "ui/result/GameResultPanel.h"
#include "ui/roulette/UI_SkillRoulettePopup.h"

namespace wm {
namespace {

struct RunOutcome {
    int stage = 0;
    bool clear = false;
    double seconds = 0;
    int rank = 0;
    long long gold = 0;
    long long dia = 0;
};

// The RESULT line goes to stdout in `--run`; here stdout is the table's.
class QuietStdout {
public:
    QuietStdout() : m_old(std::cout.rdbuf(m_sink.rdbuf())) {}
    ~QuietStdout() { std::cout.rdbuf(m_old); }
    QuietStdout(const QuietStdout&) = delete;
    QuietStdout& operator=(const QuietStdout&) = delete;

private:
    std::ostringstream m_sink;
    std::streambuf* m_old;
};

// Each run has its own seed drawn from the career's, so a change to the spending policy
// does not reshuffle every later run.
uint64_t RunSeed(uint64_t careerSeed, int run) {
    uint64_t z = careerSeed + 0x9e3779b97f4a7c15ull * static_cast<uint64_t>(run + 1);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
}

CarInfo* CurrentCar() {
    CarInfoTable& cars = TableManager::CarInfoTable();
    const std::string& key = GameManager::CurCarKey();
    return cars.IsExist(key) ? cars.GetInfo(key).get() : nullptr;
}

// A model's damage per second as the garage shows it new, at level 0.
float DamagePerSecond(const CarInfo& car) { return car.atk / (car.atkSpd > 0 ? car.atkSpd : 1); }

bool Spend(PriceType currency, int price) {
    return currency == PriceType::GOLD ? UserManager::SpendGold(price, nullptr) : UserManager::SpendDia(price, nullptr);
}

int WalletOf(PriceType currency) { return currency == PriceType::GOLD ? UserManager::Gold() : UserManager::Dia(); }

// Rarer grades first; the box lists say which grade a skill is.
int Rarity(const std::string& skill) {
    const auto box = TableManager::ItemBoxInfoTable().IsExist(UI_SkillRoulettePopup::kSkillBoxKey)
                         ? TableManager::ItemBoxInfoTable().GetInfo(UI_SkillRoulettePopup::kSkillBoxKey)
                         : nullptr;
    if (!box) return 0;
    auto in = [&](const std::vector<std::string>& list) { return std::find(list.begin(), list.end(), skill) != list.end(); };
    if (in(box->GodSkillIds)) return 3;
    if (in(box->LegendSkillIds)) return 2;
    if (in(box->EpicSkillIds)) return 1;
    return 0;
}

// A model's damage per second at its upgrade levels, as the garage shows it.
float DamagePerSecondNow(const CarInfo& car) {
    const float interval = car.GetStat(CarStatType::Aspd);
    return car.GetStat(CarStatType::Atk) / (interval > 0 ? interval : 1);
}

// What a player does on the garage, skill and car screens between runs.
class ThriftyPlayer {
public:
    // Half of the diamonds a run paid are put by for the next car.
    void Earned(long long dia) {
        if (dia > 0) m_carFund += static_cast<int>(dia / 2);
    }

    void SpendAll() {
        // Every purchase changes what the next one can be: go round until nothing more is bought.
        for (int guard = 0; guard < 10000; ++guard) {
            FitWonSkills();
            if (DriveReadiedCar() || BuyBetterCar() || UpgradeFittedSkill() || UpgradeCarWithGold() ||
                SpendDiamondsOnTheSide())
                continue;
            break;
        }
        FitWonSkills();
    }

    // The result screen's free spin after a clear, from the cleared stage's map box.
    static void FreeSpin(int stageIndex) {
        const auto map = TableManager::MapInfoTable().GetCurMapInfo(stageIndex);
        if (map) DrawCard(map->boxKey);
    }

private:
    static bool DrawCard(const std::string& boxKey) {
        SkillInfoTable& skills = TableManager::SkillInfoTable();
        const auto drawn = TableManager::ItemBoxInfoTable().GetRoletteSkillKey(boxKey, UserManager::HaveSkillKeys(), skills);
        if (!drawn || !skills.IsExist(*drawn)) return false;
        UserManager::AddSkillCard(*drawn, 1, skills);
        return true;
    }

    CarInfo* Readying() const {
        CarInfoTable& cars = TableManager::CarInfoTable();
        return !m_readying.empty() && cars.IsExist(m_readying) ? cars.GetInfo(m_readying).get() : nullptr;
    }

    // The car the upgrades go to: one bought and still being readied, else the one driven.
    CarInfo* UpgradedCar() const {
        CarInfo* readying = Readying();
        return readying ? readying : CurrentCar();
    }

    bool BuyBetterCar() {
        const CarInfo* current = UpgradedCar();
        if (!current) return false;
        // Models compared new: a player buys the better car, then upgrades it.
        const float now = DamagePerSecond(*current);
        CarInfo* best = nullptr;
        for (const auto& car : TableManager::CarInfoTable().GetArray()) {
            if (UserManager::IsHaveCar(car->id) || car->price > WalletOf(car->BuyCurrency())) continue;
            const float dps = DamagePerSecond(*car);
            if (dps > now && (!best || dps > DamagePerSecond(*best))) best = car.get();
        }
        if (!best || !Spend(best->BuyCurrency(), best->price)) return false;
        UserManager::AddCar(best->id);
        m_carFund = 0;
        // A new car starts at level 0: it stays in the garage until it out-guns the one driven.
        m_readying = best->id;
        return true;
    }

    bool DriveReadiedCar() {
        const CarInfo* current = CurrentCar();
        CarInfo* car = Readying();
        if (!car || (current && DamagePerSecondNow(*car) < DamagePerSecondNow(*current))) return false;
        m_readying.clear();
        // The car select screen's choice: the car controller swaps the car and makes it current.
        EventManager::emit(EVENT_TYPE::OUTGAME_SELECTCARTAP, nullptr, static_cast<const CarInfo*>(car));
        if (GameManager::CurCarKey() != car->id) GameManager::SetCurCarKey(car->id);
        return true;
    }

    bool UpgradeFittedSkill() {
        const CarInfo* car = CurrentCar();
        if (!car) return false;
        SkillInfoTable& skills = TableManager::SkillInfoTable();
        for (const std::string& key : car->skillkeys) {
            if (key.empty() || !skills.IsExist(key)) continue;
            SkillInfo& skill = *skills.GetInfo(key);
            if (skill.IsMax()) continue;
            const SkillStat& stat = skill.GetSkillStat(skill.level);
            const int cards = UserManager::GetHaveSkillCardNumber(key);
            // The skill screen's rule: the cards decide, then the gold pays.
            if (cards == 0 || cards < stat.cardNumber || !UserManager::SpendGold(stat.cost, nullptr)) continue;
            UserManager::UseSkillCard(key, stat.cardNumber);
            skill.LevelUp();
            return true;
        }
        return false;
    }

    bool UpgradeCarWithGold() {
        CarInfo* car = UpgradedCar();
        if (!car) return false;
        CarStatType cheapest = CarStatType::MAX;
        int price = 0;
        // A car being readied takes attack first: that is what it must catch up on.
        const bool readying = car == Readying() && car->GetStatLevel(CarStatType::Atk) >= 0;
        for (CarStatType type : {CarStatType::Atk, CarStatType::Hp, CarStatType::Gold}) {
            if (readying && type != CarStatType::Atk) continue;
            if (car->GetStatLevel(type) < 0) continue;
            const UpgradePrice p = car->GetUpgradePrice(type);
            if (p.priceType != PriceType::GOLD) continue;
            if (cheapest == CarStatType::MAX || p.price < price) {
                cheapest = type;
                price = p.price;
            }
        }
        if (cheapest == CarStatType::MAX || !UserManager::SpendGold(price, nullptr)) return false;
        car->SetStatLevel(cheapest);
        return true;
    }

    // Anything but a car may take only the diamonds above the car fund.
    bool SpendDiamondsOnTheSide() {
        CarInfo* car = UpgradedCar();
        if (!car) return false;
        m_carFund = std::min(m_carFund, UserManager::Dia());
        auto affordable = [this](int price) { return price > 0 && price <= UserManager::Dia() - m_carFund; };
        auto level = [&](CarStatType type) {
            if (car->GetStatLevel(type) < 0) return false;
            const UpgradePrice p = car->GetUpgradePrice(type);
            if (p.priceType != PriceType::DIA || !affordable(p.price) || !UserManager::SpendDia(p.price, nullptr)) return false;
            car->SetStatLevel(type);
            return true;
        };
        if (level(CarStatType::Aspd)) return true;
        if (Spin(affordable)) return true;
        return level(CarStatType::Mspd);
    }

    template <typename Affordable>
    bool Spin(Affordable affordable) {
        ItemBoxInfoTable& boxes = TableManager::ItemBoxInfoTable();
        if (!boxes.IsExist(UI_SkillRoulettePopup::kSkillBoxKey)) return false;
        const auto box = boxes.GetInfo(UI_SkillRoulettePopup::kSkillBoxKey);
        if (!affordable(box->cost)) return false;
        // The draw comes before the charge: a box with nothing left to give costs nothing.
        SkillInfoTable& skills = TableManager::SkillInfoTable();
        const auto drawn = boxes.GetRoletteSkillKey(box->id, UserManager::HaveSkillKeys(), skills);
        if (!drawn || !skills.IsExist(*drawn) || !UserManager::SpendDia(box->cost, nullptr)) return false;
        UserManager::AddSkillCard(*drawn, 1, skills);
        return true;
    }

    static void FitWonSkills() {
        const CarInfo* car = CurrentCar();
        if (!car) return;
        SkillInfoTable& skills = TableManager::SkillInfoTable();
        std::vector<std::string> won;
        for (const auto& [key, cards] : UserManager::HaveSkillKey())
            if (skills.IsExist(key) && !car->IsHaveSkillKey(key)) won.push_back(key);
        std::stable_sort(won.begin(), won.end(), [](const auto& a, const auto& b) { return Rarity(a) > Rarity(b); });
        for (const std::string& key : won) {
            if (car->SkillNum(skills) >= CarInfo::kSkillSlots) return;
            // The loadout screen's equip: the car controller fits it into the first free slot.
            EventManager::emit(EVENT_TYPE::OUTGAME_SKILLSELECT, nullptr, SkillSlotPair(-1, skills.GetInfo(key).get()));
        }
    }

    int m_carFund = 0;
    std::string m_readying;  // the car bought and not yet driven
};

// A video on screen plays out (on the virtual clock) and is closed.
void WatchToTheEnd() {
    LocalAdService* ads = LocalAdService::Instance();
    if (!ads || !ads->IsShowing()) return;
    for (int frame = 0; frame < 40 * 120 && ads->RemainingSeconds() > 0; ++frame) Engine::StepVirtual();
    ads->CloseTap();
}

// The run the command line's `--headless --run --autopilot` plays, in this process.
RunOutcome PlayOneRun(uint64_t seed, bool videos) {
    static AppOptions runOptions;
    runOptions = AppOptions();
    runOptions.headless = true;
    runOptions.run = true;
    runOptions.autopilot = true;
    Random::Seed(seed);
    SetMainSceneMode(MainSceneMode::Run, &runOptions);
    SceneManager::LoadScene("Wrackmoor");
    SceneManager::ProcessPendingLoad();

    const int goldBefore = UserManager::Gold();
    const int diaBefore = UserManager::Dia();
    // The run gives itself up after kRunModeMaxSimSeconds; this only guards against a run that never starts.
    const long long maxFrames = static_cast<long long>((kRunModeMaxSimSeconds + 60) / Time::VirtualFrameSeconds());
    for (long long frame = 0; frame < maxFrames && !RunModeFinished(); ++frame) Engine::StepVirtual();

    RunOutcome out;
    const std::string& line = RunModeResultLine();
    const auto result = nlohmann::json::parse(line.size() > 7 ? line.substr(7) : std::string("{}"), nullptr, false);
    if (!RunModeFinished() || result.is_discarded() || !result.is_object()) {
        Log::Error("simulate: a run ended without a result");
        out.stage = GameManager::MaxStage() + 1;
        return out;
    }
    out.stage = result.value("stage", 0);
    out.clear = result.value("isClear", false);
    out.seconds = result.value("simSeconds", 0.0);
    out.rank = result.value("rank", 0);

    auto* panel = GameObject::FindObjectOfType<GameResultPanel>();
    // The interstitial of every fifth result is sat through and closed, as a player must.
    WatchToTheEnd();
    if (videos) {
        if (panel) {
            if (LocalAdService* ads = LocalAdService::Instance()) ads->FinishLoads();
            panel->Reward();
            WatchToTheEnd();
            for (int frame = 0; frame < 40 * 60 && !panel->RewardPaid(); ++frame) Engine::StepVirtual();
        } else {
            // What the result screen's video pays: twice the payout again.
            UserManager::AddGold(std::max(0, result.value("gold", 0)) * 2);
            UserManager::AddDia(std::max(0, result.value("dia", 0)) * 2);
        }
    }
    if (out.clear) {
        // The result screen spins its own roulette; without one the free spin is drawn here.
        auto* roulette = GameObject::FindObjectOfType<UI_SkillRoulettePopup>();
        if (roulette && GUIManager::IsGUIOn("GameResult")) {
            for (int frame = 0; frame < 40 * 60 && roulette->isRouletteActive; ++frame) Engine::StepVirtual();
        } else {
            ThriftyPlayer::FreeSpin(out.stage - 1);
        }
    }
    out.gold = UserManager::Gold() - goldBefore;
    out.dia = UserManager::Dia() - diaBefore;
    // Back at the menus, as the result screen's close does.
    EventManager::emit(EVENT_TYPE::OUTGAME_INIT, nullptr);
    return out;
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

std::string Fixed(double value, int decimals) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    return buf;
}

struct Column {
    const char* title;
    std::string (*cell)(const SimStageRow&);
};

const std::vector<Column>& Columns() {
    static const std::vector<Column> columns = {
        {"stage", [](const SimStageRow& r) { return std::to_string(r.stage); }},
        {"map", [](const SimStageRow& r) { return r.map; }},
        {"tries", [](const SimStageRow& r) { return std::to_string(r.tries); }},
        {"clear%", [](const SimStageRow& r) { return Fixed(r.tries ? 100.0 * r.clears / r.tries : 0, 0); }},
        {"clear s", [](const SimStageRow& r) { return r.clears ? Fixed(r.medianClearSeconds, 0) : std::string("-"); }},
        {"rank", [](const SimStageRow& r) { return Fixed(r.medianRank, 1); }},
        {"gold", [](const SimStageRow& r) { return std::to_string(r.gold); }},
        {"dia", [](const SimStageRow& r) { return std::to_string(r.dia); }},
        {"wallet gold", [](const SimStageRow& r) { return std::to_string(r.walletGold); }},
        {"wallet dia", [](const SimStageRow& r) { return std::to_string(r.walletDia); }},
        {"car lv", [](const SimStageRow& r) { return std::to_string(r.carLevels); }},
        {"skills", [](const SimStageRow& r) { return std::to_string(r.skills); }},
        {"car", [](const SimStageRow& r) { return r.car; }},
    };
    return columns;
}

}  // namespace

SimReport SimulateCareer(const SimOptions& options, std::ostream* progress) {
    SimReport report;
    report.seed = options.seed;
    std::map<int, SimStageRow> rows;
    std::map<int, std::vector<double>> clearTimes, ranks;
    const int stageCount = TableManager::StageInfoTable().GetLength();
    const bool terminal = progress == &std::cerr && isatty(STDERR_FILENO);
    ThriftyPlayer player;
    for (int run = 0; run < options.runs; ++run) {
        if (GameManager::MaxStage() >= stageCount) {
            report.stoppedEarly = "every stage is cleared";
            break;
        }
        RunOutcome outcome;
        {
            QuietStdout quiet;
            outcome = PlayOneRun(RunSeed(options.seed, run), options.videos);
            player.Earned(outcome.dia);
            player.SpendAll();
            // What the full save on a pause would write; the next run loads the profile from it.
            SaveManager::SaveAll();
        }
        ++report.runs;
        SimStageRow& row = rows[outcome.stage];
        row.stage = outcome.stage;
        if (const auto map = TableManager::MapInfoTable().GetCurMapInfo(outcome.stage - 1)) row.map = map->name;
        ++row.tries;
        row.clears += outcome.clear;
        row.gold += outcome.gold;
        row.dia += outcome.dia;
        row.walletGold = UserManager::Gold();
        row.walletDia = UserManager::Dia();
        const CarInfo* car = CurrentCar();
        row.car = car ? car->name : std::string();
        row.carLevels = 0;
        if (car)
            for (int level : car->GetUpgradeLevels()) row.carLevels += level;
        row.skills = car ? car->SkillNum(TableManager::SkillInfoTable()) : 0;
        if (outcome.clear) clearTimes[outcome.stage].push_back(outcome.seconds);
        ranks[outcome.stage].push_back(outcome.rank);
        if (progress) {
            *progress << (terminal ? "\r" : "") << "simulate: run " << run + 1 << "/" << options.runs << ", stage "
                      << outcome.stage << (outcome.clear ? " cleared" : " lost") << " in "
                      << static_cast<int>(outcome.seconds) << " s" << (terminal ? "   " : "\n") << std::flush;
        }
    }
    if (progress && terminal) *progress << "\n";
    for (auto& [stage, row] : rows) {
        row.medianClearSeconds = Median(clearTimes[stage]);
        row.medianRank = Median(ranks[stage]);
        report.stages.push_back(row);
    }
    return report;
}

std::string FormatSimTable(const SimReport& report) {
    const auto& columns = Columns();
    std::vector<size_t> width;
    for (const Column& c : columns) width.push_back(std::string(c.title).size());
    for (const SimStageRow& row : report.stages)
        for (size_t i = 0; i < columns.size(); ++i) width[i] = std::max(width[i], columns[i].cell(row).size());
    std::ostringstream out;
    out << "career of " << report.runs << " runs, seed " << report.seed << "\n";
    auto line = [&](auto cell) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const std::string text = cell(i);
            // Names read best left-aligned, numbers right-aligned.
            const bool left = i == 1 || i + 1 == columns.size();
            const std::string pad(width[i] - text.size(), ' ');
            out << (i ? "  " : "") << (left ? text + pad : pad + text);
        }
        out << "\n";
    };
    line([&](size_t i) { return std::string(columns[i].title); });
    for (const SimStageRow& row : report.stages) line([&](size_t i) { return columns[i].cell(row); });
    if (!report.stoppedEarly.empty()) out << "stopped early: " << report.stoppedEarly << "\n";
    return out.str();
}

std::string FormatSimCsv(const SimReport& report) {
    std::ostringstream out;
    const auto& columns = Columns();
    for (size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << columns[i].title;
    out << "\n";
    for (const SimStageRow& row : report.stages) {
        for (size_t i = 0; i < columns.size(); ++i) out << (i ? "," : "") << columns[i].cell(row);
        out << "\n";
    }
    return out.str();
}

std::string SimulationSavePath(const std::string& givenPath, std::string* error) {
    std::error_code ec;
    if (!givenPath.empty()) {
        if (std::filesystem::exists(givenPath, ec))
            *error = "--simulate starts from a fresh save, and " + givenPath + " already exists";
        return givenPath;
    }
    const auto dir = std::filesystem::temp_directory_path(ec);
    const std::string path = (dir / ("wrackmoor-simulate-" + std::to_string(::getpid()) + ".db")).string();
    // Left by an earlier process of the same id that did not get to clean up.
    RemoveSimulationSave("", path);
    return path;
}

void RemoveSimulationSave(const std::string& givenPath, const std::string& usedPath) {
    if (!givenPath.empty()) return;
    std::error_code ec;
    // The store may leave its journal beside the file.
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) std::filesystem::remove(usedPath + suffix, ec);
}

int RunSimulateMode(const AppOptions& options, uint64_t seed) {
    SimOptions sim;
    sim.runs = options.simulate.value_or(0);
    sim.seed = seed;
    sim.videos = options.videos;
    // A bad path is found before the minutes of play, not after.
    std::ofstream csv;
    if (!options.csvPath.empty()) {
        csv.open(options.csvPath, std::ios::trunc);
        if (!csv) {
            std::cerr << "wrackmoor: cannot write the table to " << options.csvPath << "\n" << UsageText();
            return 2;
        }
    }
    const SimReport report = SimulateCareer(sim, &std::cerr);
    std::cout << FormatSimTable(report) << std::flush;
    if (csv.is_open()) {
        csv << FormatSimCsv(report);
        csv.close();
        if (!csv) {
            std::cerr << "wrackmoor: cannot write the table to " << options.csvPath << "\n";
            return 1;
        }
    }
    return 0;
}

}  // namespace wm
