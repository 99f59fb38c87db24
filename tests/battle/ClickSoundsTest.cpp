// The interface sounds the fight plays by number (Globle::ClickAudio): every number called is a row, and
// every row is a clip in the pack. 8 is the card placed in a minion slot.

#include "FightFixture.h"
#include "engine/audio/AudioClip.h"
#include "game/data/heroDateBase.h"

namespace battletest {
namespace {

class ClickSounds : public FightFixture {};

TEST_F(ClickSounds, EveryNumberTheGameCallsIsAPackedClip) {
    Open();
    const auto& clicks = Run().HeroDateBase->Click;
    ASSERT_GE(clicks.size(), 9u); // the highest number called is 8 (MinionC's placement)
    for (std::size_t n = 0; n < clicks.size(); ++n) {
        EXPECT_NE(hx::AudioClip::load(clicks[n].text()), nullptr)
            << "sound " << n << ": " << clicks[n].text();
    }
}

} // namespace
} // namespace battletest
