/*
 * Tests the sound service as the game calls it, through static functions that take a sound type or
 * name. Effects each play on a player borrowed from a pool, while music has a single source, and
 * both go through mixer groups. A play request is looked up in the catalogue, may be delayed and
 * throttled, then starts on a player that returns to the pool when its clip ends. Loops return
 * only when stopped. Assertions read the pool's lists, the audio sources and the device's play
 * history.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "data/CarInfoTable.h"
#include "platform/store/SaveStore.h"

#include "platform/audio/AudioSource.h"
#include "platform/engine/Templates.h"
#include "presentation/PresentationFixture.h"
#include "presentation/SfxObjectPool.h"
#include "presentation/SoundCatalog.h"
#include "presentation/SoundManager.h"
#include "presentation/SoundSourceComponent.h"

namespace wm {
namespace {

class SoundManagerTest : public test::PresentationTest {
protected:
    // The fixture only resets the service and does not build it, so the first use in a test brings
    // it into being. The last two tests depend on that to prepare things beforehand.
    SoundManager& Manager() {
        SoundManager* m = SoundManager::Instance();
        EXPECT_NE(m, nullptr);
        return *m;
    }
    SfxObjectPool& Pool() { return *Manager().sfxObjectPool; }
    AudioSource& Music() { return *Manager().bgmSource; }
    // Effect plays the device was asked for, by clip name.
    int Played(const std::string& clip) const {
        // The history keeps plays that have already ended, so this is a running total since the
        // test began, not what sounds now.
        int n = 0;
        for (const auto& r : Device().History()) n += r.clip == clip;
        return n;
    }
    // The result of the lookup is used unchecked, so pass only a type that the catalogue has a
    // clip for.
    float ClipLength(SoundType type) { return SoundManager::SoundCheck(SoundTypeName(type))->clip->Length(); }
};

TEST_F(SoundManagerTest, EffectPlaysOnAPooledPlayerInTheEffectsGroupAndComesBack) {
    ASSERT_EQ(Pool().IdleCount(), SfxObjectPool::kBatch);
    SoundManager::PlaySfx(SoundType::In_Car_Hit);
    ASSERT_EQ(Pool().activeList.size(), 1u);
    auto* player = dynamic_cast<SoundSourceComponent*>(Pool().activeList[0]);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(player->audioSource->MixerGroup(), "SFX");
    EXPECT_FLOAT_EQ(player->audioSource->Volume(), 0.7f);  // the table's volume
    EXPECT_EQ(Played("in_car_hit"), 1);

    // A voice on the null device lasts as long as its clip; the extra 0.05 s lets the frames after
    // its end hand the player back.
    Seconds(ClipLength(SoundType::In_Car_Hit) + 0.05);
    EXPECT_TRUE(Pool().activeList.empty());
    EXPECT_FALSE(player->gameObject()->ActiveSelf());
    EXPECT_EQ(Pool().IdleCount(), SfxObjectPool::kBatch);

    // The player handed back last is the next one out.
    SoundManager::PlaySfx("Gold_Drop");  // delayed: handed out 0.05 s later
    // Four frames are 0.08 s, enough to pass the 0.05 s delay.
    Frames(4);
    ASSERT_EQ(Pool().activeList.size(), 1u);
    // The list holds interface pointers, so the component is converted to the same type before the
    // two are compared.
    EXPECT_EQ(Pool().activeList[0], static_cast<ISfxAudio*>(player));
}

TEST_F(SoundManagerTest, OverlappingEffectsGrowThePoolByABatch) {
    for (int i = 0; i < SfxObjectPool::kBatch + 1; ++i) SoundManager::PlaySfx(SoundType::Button_Click_Nor);
    EXPECT_EQ(Pool().activeList.size(), static_cast<size_t>(SfxObjectPool::kBatch + 1));
    // One request more than a batch forces a second batch: 2 * kBatch - (kBatch + 1) = kBatch - 1.
    EXPECT_EQ(Pool().IdleCount(), SfxObjectPool::kBatch - 1);
}

TEST_F(SoundManagerTest, ABurstOfDelayedEffectsPlaysTwiceThenTheThrottleOpensAgain) {
    // All three arrive before the delay runs out: two are accepted and the third is dropped. Once
    // they have played, the count is back at 0, so the next request brings the total to 3.
    for (int i = 0; i < 3; ++i) SoundManager::PlaySfx(SoundType::In_Zombie_Hit);
    EXPECT_EQ(Played("in_zombie_hit"), 0);  // nothing before the delay
    Frames(4);
    EXPECT_EQ(Played("in_zombie_hit"), 2);
    SoundManager::PlaySfx(SoundType::In_Zombie_Hit);
    Frames(4);
    EXPECT_EQ(Played("in_zombie_hit"), 3);
    EXPECT_FALSE(Manager().isPlay);
    EXPECT_EQ(Manager().num, 0);
}

TEST_F(SoundManagerTest, MusicSwitchDoesNotJamTheThrottleItCancels) {
    SoundManager::PlaySfx(SoundType::Gold_Drop);
    SoundManager::PlaySfx(SoundType::Gold_Drop);  // pending at its limit
    SoundManager::PlayBgm(SoundType::In_Main_BGM);
    Frames(4);
    EXPECT_EQ(Played("gold_drop"), 0);  // the pending plays were cancelled with the fade
    // If cancelling left the count at its limit of two, this sound would be refused from here on.
    // Hearing it once shows that the count was cleared with the pending plays.
    SoundManager::PlaySfx(SoundType::Gold_Drop);
    Frames(4);
    EXPECT_EQ(Played("gold_drop"), 1);
}

TEST_F(SoundManagerTest, StopLoopByNameStopsEveryCopyAndOnlyThatSound) {
    SoundManager::PlaySfx("In_Boos_Warnnig");
    SoundManager::PlaySfx("In_Boos_Warnnig");
    SoundManager::PlaySfx("Skill_Spin");
    // A loop is listed twice, among the active players and among the loops, and stopping it has to
    // take it out of both.
    EXPECT_EQ(Pool().loopList.size(), 3u);
    Seconds(5);  // loops never end by themselves
    EXPECT_EQ(Pool().activeList.size(), 3u);

    SoundManager::StopLoopSfx(SoundType::In_Boos_Warnnig);
    ASSERT_EQ(Pool().loopList.size(), 1u);
    EXPECT_TRUE(Pool().loopList[0]->CheckName("Skill_Spin"));
    EXPECT_EQ(Pool().activeList.size(), 1u);
    EXPECT_EQ(Pool().IdleCount(), SfxObjectPool::kBatch - 1);
}

TEST_F(SoundManagerTest, EffectsSwitchStopsEverythingAndMutesWhatFollows) {
    SoundManager::PlaySfx(SoundType::In_Boos_Warnnig);
    SoundManager::PlaySfx(SoundType::In_Car_Explosion);
    // The argument means sound on, despite the name: false mutes and true restores.
    SoundManager::SetMuteSfx(false);
    EXPECT_TRUE(Pool().activeList.empty());
    EXPECT_TRUE(Pool().loopList.empty());
    EXPECT_EQ(Pool().IdleCount(), SfxObjectPool::kBatch);
    EXPECT_EQ(Device().PlayingCount(), 0);

    SoundManager::PlaySfx(SoundType::In_Boos_Warnnig);
    auto* muted = dynamic_cast<SoundSourceComponent*>(Pool().activeList.at(0));
    // While effects are off, a new one still takes a player from the pool but plays muted.
    EXPECT_TRUE(muted->audioSource->Mute());
    EXPECT_FLOAT_EQ(muted->audioSource->EffectiveVolume(), 0.0f);

    SoundManager::SetMuteSfx(true);
    // Switching back on also stops what was running, so the muted loop does not suddenly become
    // audible.
    EXPECT_TRUE(Pool().activeList.empty());
    SoundManager::PlaySfx(SoundType::In_Car_Hit);
    auto* heard = dynamic_cast<SoundSourceComponent*>(Pool().activeList.at(0));
    EXPECT_FALSE(heard->audioSource->Mute());
}

TEST_F(SoundManagerTest, MusicPlaysLoopedInItsGroupAndTheMusicSwitchMutesIt) {
    SoundManager::PlayBgm(SoundType::Out_Main_BGM);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().Loop());
    EXPECT_EQ(Music().MixerGroup(), "BGM");
    EXPECT_EQ(Music().Clip()->Name(), "out_main_bgm");
    {
        LogCapture log;
        SoundManager::SetMuteBgm(false);
        EXPECT_TRUE(log.Contains("BGM:False"));
    }
    EXPECT_TRUE(Music().Mute());
    EXPECT_TRUE(Music().IsPlaying());  // muted, not stopped: it comes back in step
    SoundManager::SetMuteBgm(true);
    EXPECT_FALSE(Music().Mute());

    // Switching tracks replaces the clip on the one source.
    SoundManager::PlayBgm(SoundType::In_Main_BGM);
    EXPECT_EQ(Music().Clip()->Name(), "in_main_bgm");
    SoundManager::StopBgm();
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, GroupVolumesScaleMusicAndEffectsApart) {
    SoundManager::PlayBgm(SoundType::In_Main_BGM);
    SoundManager::PlaySfx(SoundType::In_Car_Start);
    auto* effect = dynamic_cast<SoundSourceComponent*>(Pool().activeList.at(0));
    AudioMixer::SetVolume("SFX", 0.5f);
    AudioMixer::SetVolume("BGM", 0.25f);
    // The table volume, 0.8 for this effect and 0.45 for the music, is multiplied by its group's
    // volume. Halving the master below halves the effect again: 0.8 * 0.5 * 0.5 = 0.2.
    EXPECT_NEAR(effect->audioSource->EffectiveVolume(), 0.8f * 0.5f, 1e-5f);
    EXPECT_NEAR(Music().EffectiveVolume(), 0.45f * 0.25f, 1e-5f);
    AudioMixer::SetVolume("Master", 0.5f);
    EXPECT_NEAR(effect->audioSource->EffectiveVolume(), 0.8f * 0.25f, 1e-5f);
}

TEST_F(SoundManagerTest, FadeOutTakesFiveSecondsFromFullAndANewTrackCancelsIt) {
    SoundManager::PlayBgm(SoundType::Out_Main_BGM);
    // Starts the fade from 1 instead of the table's volume, so the numbers are easy to follow:
    // after 4.9 of 5 seconds, 1 - 4.9 / 5 = 0.02 is left.
    Music().SetVolume(1);
    SoundManager::FadeOutBGM();
    Seconds(4.9);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_NEAR(Music().Volume(), 0.02f, 0.0011f);
    Seconds(0.12);
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().Volume(), 0.0f);

    SoundManager::PlayBgm(SoundType::Out_Main_BGM);
    SoundManager::FadeOutBGM();
    SoundManager::PlayBgm(SoundType::In_Main_BGM);
    // Longer than a whole fade: one still running would have brought the new track down to silence
    // by now.
    Seconds(6);
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(Music().Volume(), 0.45f);
}

TEST_F(SoundManagerTest, UnknownNamesAndNoneAreLoggedAndIgnored) {
    LogCapture log;
    SoundManager::PlaySfx(SoundType::None);
    SoundManager::PlaySfx("Horn");
    SoundManager::PlayBgm("Horn");
    EXPECT_TRUE(log.Contains("SoundManager.SoundCheck: can't found None"));
    EXPECT_TRUE(log.Contains("SoundManager.SoundCheck: can't found Horn"));
    EXPECT_TRUE(Pool().activeList.empty());
    EXPECT_FALSE(Music().IsPlaying());
}

TEST_F(SoundManagerTest, AnEntryWithoutAClipIsLoggedAndIgnored) {
    // Static because the service keeps a pointer to it and outlives the test body; it is only
    // taken down in TearDown.
    static SoundCatalog catalog;
    catalog.sounds = {Sound("Gold_Drop", "coin", nullptr, 1, false)};
    // Has to be registered before the first sound call, which builds the service from this
    // template.
    Templates::Register("Prefab/Singleton/SoundManager", [] {
        GameObject* obj = GameObject::Create("SoundManager", nullptr, false);
        obj->AddComponent<SoundManager>()->soundCatalog = &catalog;
        return obj;
    });
    LogCapture log;
    SoundManager::PlaySfx(SoundType::Gold_Drop);
    // The service exists by now, so the template is withdrawn before it can reach another test.
    Templates::Unregister("Prefab/Singleton/SoundManager");
    EXPECT_TRUE(log.Contains("SoundManager.SoundCheck: clip is null Gold_Drop"));
    EXPECT_TRUE(Pool().activeList.empty());
}

TEST_F(SoundManagerTest, StoredSwitchesReachTheServiceAfterALoad) {
    // Switched off before the service exists: it starts silent.
    UserManager::SetSFXSound(false);
    UserManager::SetBGMSound(false);
    SoundManager::PlayBgm(SoundType::Out_Main_BGM);
    SoundManager::PlaySfx(SoundType::In_Car_Hit);
    EXPECT_TRUE(Music().Mute());
    EXPECT_TRUE(dynamic_cast<SoundSourceComponent*>(Pool().activeList.at(0))->audioSource->Mute());

    // What the save front end does after loading switches that are on.
    UserManager::SetSFXSound(true);
    UserManager::SetBGMSound(true);
    // The process id in the name keeps test runs going on at the same time out of each other's
    // file.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("wm-sound-" + std::to_string(::getpid()) + ".db")).string();
    std::filesystem::remove(path);
    SaveStore store;
    ASSERT_TRUE(store.Open(path));
    store.SetBool(SaveManager::kBgmKey, true);
    store.SetBool(SaveManager::kSfxKey, true);
    CarInfoTable cars({}, &store);
    // The service has been running muted since it was made. Loading the stored switches has to
    // reach it too, not just the user profile.
    SaveManager::Init(store, cars);
    EXPECT_FALSE(Music().Mute());
    EXPECT_TRUE(Pool().activeList.empty());  // switching effects stops what was playing
    SoundManager::PlaySfx(SoundType::In_Car_Hit);
    EXPECT_FALSE(dynamic_cast<SoundSourceComponent*>(Pool().activeList.at(0))->audioSource->Mute());
    // Closed before the file is deleted, so the store no longer holds it open.
    store.Close();
    std::filesystem::remove(path);
}

}  // namespace
}  // namespace wm
