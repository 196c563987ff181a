/*
 * Checks the game's songs and effects as clips and then as playing sounds. Clips come from
 * Resources by path or from MakeSong by index, and their levels are read back to judge loudness,
 * range, loop seams and sameness. Songs get the closest look, because they are made while being
 * read: a read from any place must match one straight through, and a song let go must come out the
 * same when made again. The last tests play songs on a source, with a one-shot on top or after a
 * seek.
 */
#include "AudioFixture.h"

#include "content/sounds/Songs.h"
#include "content/sounds/Sounds.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace tv::test {
namespace {

using SoundsTest = AudioTest;

// Root of the mean square, so a clip that is silent but for a single peak still scores low. A
// steady level of 0.5 gives 0.5. The sum is a double because a song adds up a great many small
// squares.
float Rms(const AudioClip& c) {
    double sum = 0;
    const std::vector<float> all = LevelsOf(c);
    for (float x : all) sum += x * x;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(all.size())));
}

TEST_F(SoundsTest, SongsLastOneToTwoMinutesUnderDistinctTitles) {
    std::set<std::string> names;
    for (std::string_view title : Sounds::kSongs) {
        auto song = Resources::Load<AudioClip>(Sounds::SongPath(title));
        ASSERT_NE(song, nullptr) << title;
        EXPECT_EQ(song->name(), title);
        EXPECT_GE(song->length(), 60.f) << title;
        EXPECT_LE(song->length(), 120.f) << title;
        EXPECT_GT(Rms(*song), 0.03f) << title;
        names.insert(song->name());
    }
    // A set keeps equal names once, so two songs sharing a title would make it smaller than the
    // list.
    EXPECT_EQ(names.size(), Sounds::kSongs.size());
}

TEST_F(SoundsTest, SongsHaveTheirOwnMusic) {
    // The first ten seconds after each intro differ from song to song.
    std::vector<std::vector<float>> openings;
    for (std::string_view title : Sounds::kSongs) {
        auto song = Resources::Load<AudioClip>(Sounds::SongPath(title));
        std::vector<float> part(static_cast<size_t>(song->frequency()) * 10);
        // The offset is in frames, so this reads from 12 s to 22 s of a one-channel song.
        ASSERT_TRUE(song->GetData(part, song->frequency() * 12));
        // Comparing with the songs already read covers each pair once.
        for (const auto& other : openings) EXPECT_NE(part, other) << title;
        openings.push_back(std::move(part));
    }
}

// The length, loudness and range checks see only what is listed here, so a new effect has to be
// added to be covered.
std::vector<const char*> Effects() {
    std::vector<const char*> all{Sounds::kClick,     Sounds::kCountdownBeep, Sounds::kCountdownGo,
                                 Sounds::kCollect,   Sounds::kWin,           Sounds::kLose,
                                 Sounds::kEngineHum, Sounds::kCrash,         Sounds::kHorn,
                                 Sounds::kDoorOpen,  Sounds::kDoorClose,     Sounds::kTyreSqueal,
                                 Sounds::kWind,      Sounds::kLandingThump,  Sounds::kWhoosh};
    all.insert(all.end(), Sounds::kRolling.begin(), Sounds::kRolling.end());
    all.insert(all.end(), Sounds::kSteps.begin(), Sounds::kSteps.end());
    return all;
}

TEST_F(SoundsTest, EffectsAreShortAudibleAndWithinRange) {
    for (const char* path : Effects()) {
        auto clip = Resources::Load<AudioClip>(path);
        ASSERT_NE(clip, nullptr) << path;
        EXPECT_LE(clip->length(), 2.f) << path;
        EXPECT_GT(Rms(*clip), 0.01f) << path;
        // Held for single levels, as one past full scale would be cut off in the mix.
        for (float x : LevelsOf(*clip)) ASSERT_LE(std::fabs(x), 1.f) << path;
    }
}

TEST_F(SoundsTest, LoopsHaveNoSeam) {
    std::vector<const char*> loops{Sounds::kEngineHum, Sounds::kTyreSqueal, Sounds::kWind};
    loops.insert(loops.end(), Sounds::kRolling.begin(), Sounds::kRolling.end());
    for (const char* path : loops) {
        auto clip = Resources::Load<AudioClip>(path);
        const std::vector<float> d = LevelsOf(*clip);
        const size_t n = d.size();
        // Across the seam the wave moves no more than between any two neighbours inside the clip.
        float largestStep = 0.f;
        for (size_t i = 1; i < n; ++i) largestStep = std::max(largestStep, std::fabs(d[i] - d[i - 1]));
        // When the loop wraps, the last level is followed by the first. A jump there larger than
        // the clip's own steps would be heard as a click on each pass.
        EXPECT_LE(std::fabs(d[0] - d[n - 1]), largestStep) << path;
    }
}

TEST_F(SoundsTest, ASoundIsMadeOnceARun) {
    // Pointers are compared, so the second load must give the very same clip and not just an equal
    // one.
    EXPECT_EQ(Resources::Load<AudioClip>(Sounds::kHorn), Resources::Load<AudioClip>(Sounds::kHorn));
    EXPECT_EQ(Resources::Load<AudioClip>("Sounds/NoSuchSound"), nullptr);
}

TEST_F(SoundsTest, ASongMadeAgainIsTheSameSongAndAHeldSongIsNotMadeAgain) {
    std::shared_ptr<AudioClip> atOnce = MakeSong(1);
    // Copied out, since the song itself is about to be let go.
    const std::vector<float> samples = LevelsOf(*atOnce);
    std::weak_ptr<AudioClip> gone = atOnce;
    atOnce.reset();
    // Proves that nothing else kept the song alive. Otherwise the next MakeSong could hand back
    // the old one and the comparison would show nothing.
    ASSERT_TRUE(gone.expired());

    MakeSongAhead(1);  // made again (on a worker), taken by the next load
    std::shared_ptr<AudioClip> ahead = MakeSong(1);
    EXPECT_EQ(ahead->name(), Sounds::kSongs[1]);
    ASSERT_EQ(static_cast<size_t>(ahead->samples()), samples.size());
    EXPECT_EQ(LevelsOf(*ahead), samples);

    MakeSongAhead(1);  // still held: nothing to make
    // The same pointer as the song still held in ahead, not a second copy.
    EXPECT_EQ(MakeSong(1), ahead);
    EXPECT_EQ(MakeSong(Sounds::kSongs.size()), nullptr);
    // An index one past the last song: there is no result to check, the call just has to return.
    MakeSongAhead(Sounds::kSongs.size());
}

TEST_F(SoundsTest, ASongPlaysOnASourceWithAClickOnTop) {
    auto* music = NewSource(Resources::Load<AudioClip>(Sounds::SongPath(Sounds::kSongs[0])));
    music->Play();
    music->PlayOneShot(Resources::Load<AudioClip>(Sounds::kClick));
    Seconds(1.f);
    EXPECT_NEAR(music->time(), 1.f, 1e-3f);
    // What remains is the source's own voice, playing the song.
    EXPECT_EQ(audio->voiceCount(), 1u);  // the click is over
}

TEST_F(SoundsTest, ASongReadAnywhereIsTheSongReadThroughFromTheStart) {
    // A song is made as it is read: a read elsewhere starts it over from the bar before, with the
    // noise drawn there and the sounds still ringing from that bar.
    auto song = MakeSong(1);
    const std::vector<float> whole = LevelsOf(*song);
    const int rate = song->frequency();
    const int n = song->samples();
    // The order matters: the second read begins at the frame where the first ended, while the
    // later ones jump back or ahead and so start the song over. Offsets are frames, and they serve
    // as indexes into whole because the song has one channel.
    const struct {
        int offset, count;
    } reads[] = {{rate * 30, rate},       {rate * 30 + rate, 777},  // on from where the last ended
                 {rate * 4, rate * 3},    {0, 1},
                 {rate * 50 + 123, 4096}, {n - rate * 3, rate * 3},  // into the fade, to the last sample
                 {rate * 2, rate / 2}};
    for (const auto& r : reads) {
        std::vector<float> part(static_cast<size_t>(r.count));
        ASSERT_TRUE(song->GetData(part, r.offset)) << r.offset;
        // Compared exactly, without tolerance: a restarted read must give the same samples bit for
        // bit, or a seek would change the music.
        EXPECT_TRUE(std::equal(part.begin(), part.end(), whole.begin() + r.offset)) << r.offset;
    }
    std::vector<float> past(2);
    // Only one frame is left at n - 1, so a read of two is refused.
    EXPECT_FALSE(song->GetData(past, n - 1));
    EXPECT_FALSE(song->SetData(past, 0));  // a made song holds no samples to change
}

TEST_F(SoundsTest, ASongPlaysFromASeekToItsEndAndStops) {
    auto song = MakeSong(2);
    auto* music = NewSource(song);
    music->Play();
    // Two seconds before the end: one second later the song still plays with a second to go, and
    // the 1.5 s after that run past the end.
    music->SetTime(song->length() - 2.f);
    Seconds(1.f);
    EXPECT_NEAR(music->time(), song->length() - 1.f, 1e-3f);
    EXPECT_TRUE(music->isPlaying());
    Seconds(1.5f);
    EXPECT_FALSE(music->isPlaying());
    EXPECT_EQ(music->time(), 0.f);
    // Set while the source is stopped, so the next Play starts from 40 s and not from the
    // beginning.
    music->SetTime(40.f);
    music->Play();
    Seconds(1.f);
    EXPECT_NEAR(music->time(), 41.f, 1e-3f);
    // The time would move on even if the stream gave nothing after the seek, so the mix itself is
    // measured too.
    EXPECT_GT(audio->levels().left, 0.01f);  // heard, not silence
}

}  // namespace
}  // namespace tv::test
