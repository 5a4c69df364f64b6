// The shipped look files: every look the game asks for is there and reads without a
// problem, so nothing on screen is the magenta stand-in.

#include <gtest/gtest.h>

#include "core/Looks.h"
#include "core/ParticleLooks.h"
#include "enemies/EnemyEffects.h"
#include "platform/engine/Log.h"
#include "presentation/VFXEffects.h"
#include "skills/DroneLooks.h"
#include "skills/NovaAndShieldLooks.h"
#include "support/SceneReset.h"
#include "vehicle/CarParticle.h"

namespace wm {
namespace {

// Puts each problem on its own line, so a failed check prints the full list; no problems give an
// empty string.
std::string Joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) out += line + "\n";
    return out;
}

TEST(ShippedLooks, CheckFindsNoProblem) {
    const std::vector<std::string> problems = Looks::Check();
    EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(ShippedLooks, EveryEffectTheGameBuildsReadsWithoutAWarning) {
    Looks::Reload();
    // The capture opens after Reload(), so the warning count covers what is logged while the
    // effects are built.
    LogCapture log;
    // The particle recipes return settings, which are kept for the colour check at the end. What
    // VFXEffects::Build makes is not collected, so those effects are covered by the warning count
    // alone.
    std::vector<ParticleSettings> built;
    for (SkillElement e : {SkillElement::Fire, SkillElement::Thunder, SkillElement::Ice})
        built.push_back(NovaAndShieldLooks::NovaRing(e, 8));
    for (SkillElement e : {SkillElement::Fire, SkillElement::Ice, SkillElement::Stun}) {
        built.push_back(NovaAndShieldLooks::BallTrail(e));
        built.push_back(NovaAndShieldLooks::BallAttack(e, 3));
    }
    for (SkillElement e : {SkillElement::Blade, SkillElement::Thunder, SkillElement::Stun})
        built.push_back(NovaAndShieldLooks::PieceBurst(e));
    for (SkillElement e : {SkillElement::Thunder, SkillElement::Stun}) built.push_back(NovaAndShieldLooks::OrbSparks(e));
    built.push_back(NovaAndShieldLooks::BubbleShimmer(2));
    built.push_back(NovaAndShieldLooks::BubbleHit(2));
    built.push_back(DroneLooks::MuzzleFlash());
    built.push_back(DroneLooks::Blast(4));
    built.push_back(DroneLooks::BlastRing(4));
    // The loop deduces one type for the whole brace list, so each recipe in it must be a function
    // with the same signature, callable without arguments. One that takes an element or a size
    // needs a call of its own, like those above.
    for (auto recipe : {EnemyEffects::Fire, EnemyEffects::Freeze, EnemyEffects::Stun, EnemyEffects::Hurt,
                        EnemyEffects::Death, EnemyEffects::Gold, EnemyEffects::Dia, EnemyEffects::AcidSplash,
                        EnemyEffects::AcidTrail, CarParticle::LevelUpSettings, CarParticle::ExplosionSettings})
        built.push_back(recipe());
    for (VFXType type : {VFXType::BulletHit, VFXType::SkillItem, VFXType::ElectricExplosion, VFXType::CarHit})
        VFXEffects::Build(type);
    // Clears the scene before the checks, so objects made by the builds do not reach the next
    // test.
    test::ClearScene();
    // front() on an empty list is undefined, hence the test for empty before the message is
    // formed.
    EXPECT_EQ(log.Count(LogLevel::Warning), 0u) << (log.Lines().empty() ? "" : log.Lines().front().text);
    // The stand-in is magenta; no designed effect is.
    for (const ParticleSettings& s : built) EXPECT_FALSE(s.startColor.r == 1 && s.startColor.g == 0 && s.startColor.b == 1);
}

}  // namespace
}  // namespace wm
