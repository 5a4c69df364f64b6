/*
 * Holds one skill's identity and current level along with a list of stat blocks, one per level.
 * The constructor copies the identity from a table row but adds no block; blocks come through
 * AddSkillStats, and their number sets the top level that GetSkillStat, IsMax and LevelUp work
 * with.
 */
#include "data/SkillInfo.h"

#include <algorithm>

#include "platform/engine/Log.h"

namespace wm {

SkillStat::SkillStat(int level_, int cardsNumber, std::string desKey_, int cost_, float v1, float v2, float v3,
                     float v4, float r1, float r2, float r3)
    : level(level_), cardNumber(cardsNumber), cost(cost_), value1(v1), value2(v2), value3(v3), value4(v4),
      rate1(r1), rate2(r2), rate3(r3), desKey(std::move(desKey_)) {}

SkillStat::SkillStat(const SkillTableData& row)
    : SkillStat(row.level, row.cards, row.deskey, row.cost, row.value1, row.value2, row.value3, row.value4,
                row.rate1, row.rate2, row.rate3) {}

SkillInfo::SkillInfo(const SkillTableData& row)
    : id(row.id), name(row.name), icon(row.icon), background(row.background), skillType(row.skilltype),
      projectileType(row.skilltype == SkillType::Bullet ? row.projectiletype : ProjectileType::None),
      statType(row.stattype), activeType(row.activetype), unlockLevel(row.unlocklevel),
      description(row.description), level(row.level) {}

const SkillStat& SkillInfo::GetSkillStat(int wanted) const {
    if (skillStats.empty()) {
        // Tables always give a skill its first row; only a hand-made record gets here.
        static const SkillStat kNone(0, 0, "", 0, 0, 0, 0, 0, 0, 0, 0);
        Log::Error("skill \"" + name + "\" has no level data");
        return kNone;
    }
    // With 5 blocks, level 1 gives index 0, while levels 0 and 9 both give index 4.
    int i = wanted - 1;
    if (i < 0 || i >= StatCount()) i = StatCount() - 1;
    return *skillStats[static_cast<size_t>(i)];
}

bool SkillInfo::IsMax() const { return level <= 0 || level >= StatCount(); }

void SkillInfo::LevelUp() {
    if (IsMax()) {
        // This also moves a level of 0 straight to the top, and pulls one above the top back down.
        level = StatCount();
    } else {
        ++level;
    }
}

void SkillInfo::AddSkillStats(const std::shared_ptr<SkillStat>& stat) {
    // Compares pointers, not contents. A block's place in the list decides its level, so blocks
    // must be added in ascending order.
    if (!stat || std::find(skillStats.begin(), skillStats.end(), stat) != skillStats.end()) return;
    skillStats.push_back(stat);
}

}  // namespace wm
