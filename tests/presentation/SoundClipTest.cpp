#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "presentation/Sound.h"

namespace wm {
namespace {

// A clip asked for by the sound thread and the game at once is made once, and both get it.
TEST(SoundClipTest, ADeferredClipIsMadeOnceWhoeverAsksFirst) {
    std::atomic<int> made{0};
    const SoundClip clip = SoundClip::Deferred([&made] {
        ++made;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return std::make_shared<const AudioClip>("tone", AudioClip::kDefaultSampleRate, std::vector<float>(100, 0.5f));
    });
    EXPECT_TRUE(clip) << "known to exist before it is made";
    EXPECT_EQ(made, 0) << "nothing is made until asked for";
    const SoundClip copy = clip;  // the catalogue hands out copies that share the work
    AudioClipPtr fromThread;
    std::thread other([&] { fromThread = copy.Get(); });
    const AudioClipPtr fromGame = clip;
    other.join();
    EXPECT_EQ(made, 1);
    ASSERT_NE(fromGame, nullptr);
    EXPECT_EQ(fromGame, fromThread);
    EXPECT_EQ(clip->SampleCount(), 100u);

    EXPECT_FALSE(SoundClip());
    EXPECT_EQ(SoundClip().Get(), nullptr);
}

}  // namespace
}  // namespace wm
