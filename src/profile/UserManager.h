#pragma once
// The player's profile in memory: wallet, owned cars and skill cards, sound
// switches and the tutorial flag. SaveManager moves it to and from the save store.

#include <map>
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace wm {

class Component;
class SkillInfoTable;

class UserManager : public Singleton<UserManager> {
public:
    // The wallet never goes below 0: a negative amount (a damaged save) reads as 0.
    static int Gold() { return Instance().gold; }
    static void SetGold(int gold);
    static int Dia() { return Instance().dia; }
    static void SetDia(int dia);

    // False, and nothing changes, when the wallet holds less than `price` (or the price is negative).
    static bool UseGold(int price);
    static bool UseDia(int price);
    // UseGold/UseDia that, on success, announce GOODS_GOLD/GOODS_DIA with (before, after)
    // for the wallet bar, as every purchase screen does.
    static bool SpendGold(int price, Component* sender);
    static bool SpendDia(int price, Component* sender);
    // Payouts; they stop at the largest int instead of wrapping. Negative amounts are refused.
    static void AddGold(int amount);
    static void AddDia(int amount);

    static const std::vector<std::string>& HaveCarKey() { return Instance().haveCarKey; }
    static void SetHaveCarKey(std::vector<std::string> keys);
    // False when already owned.
    static bool AddCar(const std::string& carKey);
    static bool IsHaveCar(const std::string& carKey);

    // Skill key -> spare cards.
    static const std::map<std::string, int>& HaveSkillKey() { return Instance().haveSkillKey; }
    static void SetHaveSkillKey(std::map<std::string, int> skills);
    static std::vector<std::string> HaveSkillKeys();
    static bool IsHaveSkill(const std::string& skillKey);
    static int GetHaveSkillCardNumber(const std::string& skillKey);
    // An owned skill gains `num` spare cards (false). A new skill of the table is
    // unlocked with 0 spare cards, the first card being the unlock, and flagged as
    // new (true). A key the skill table does not know changes nothing (false).
    static bool AddSkillCard(const std::string& key, int num, const SkillInfoTable& skills);
    static bool AddSkillCard(const std::string& key, int num);
    // Spare cards go down by `num`, not below 0.
    static void UseSkillCard(const std::string& key, int num);

    static bool BGMSound() { return Instance().bgmSound; }
    static void SetBGMSound(bool on) { Instance().bgmSound = on; }
    static bool SFXSound() { return Instance().sfxSound; }
    static void SetSFXSound(bool on) { Instance().sfxSound = on; }
    // True when the tutorial counts as done.
    static bool IsTutorial() { return Instance().isTutorial; }
    static void SetIsTutorial(bool done) { Instance().isTutorial = done; }

    // After the full data reset: only the first car, no skills, the tutorial runs
    // again. The wallet comes back as 0 from the deleted save at the restart.
    static void DataReset();
    // Back to a fresh installation's profile; tests start each case from it.
    static void ResetForTests();

    // A skill was unlocked and not yet seen on the skill screen.
    static inline bool isNewSkill = false;
    static inline std::string newSkill;

    static constexpr const char* kDefaultCarKey = "C001";

private:
    friend class Singleton<UserManager>;
    UserManager() = default;

    int gold = 0;
    int dia = 0;
    std::vector<std::string> haveCarKey{kDefaultCarKey};
    std::map<std::string, int> haveSkillKey;
    bool bgmSound = true;
    bool sfxSound = true;
    bool isTutorial = true;
};

}  // namespace wm
