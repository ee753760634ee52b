/*
 * Checks the shipped sound data against the code that uses it. One test loads the catalogue into
 * an AudioManager, reads the samples of each listed clip to prove it can be heard, and then
 * requires an entry for the names found by scanning the sources and for those kept in the dialogue
 * screen's and the manager's own lists. The radio tracks come last and are checked by folder,
 * because they have no catalogue names to look up.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <regex>
#include <set>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/assets/TextAsset.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioImporters.h"
#include "engine/format/Json.h"
#include "engine/testing/HeadlessGame.h"
#include "game/dialogue/DialogueUI.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/AudioManager.h"
#include "support/LoggedErrors.h"
#include "support/SourceScan.h"

namespace {

// The names the game's sources play by literal.
std::set<std::string> NamesPlayedInTheSources() {
    // The bracket is optional so that one pattern matches both a call such as
    // PlaySound("CoinsShort") and an assignment to selectNoise. A name passed through a variable
    // is not matched, which is why the test adds the voice and card lists by hand.
    static const std::regex call(R"re((?:PlayGlobalSound|PlaySoundGlobally|PlaySound|selectNoise\s*=)\s*\(?\s*"([^"]+)")re");
    return testsupport::ScanSources(call);
}

TEST(SoundContent, TheCatalogueHoldsEverySoundTheGamePlaysAndEachIsAHearableClip) {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    engine::Assets::SetRoot(CARDSHOP_DATA_DIR);
    AudioManager::ResetForTests();
    auto& audio = game.Spawn("Audio").AddComponent<AudioManager>();
    AudioCatalogue::LoadAssetInto(audio, "audio/catalogue");
    const std::size_t listed = audio.sounds.size();
    game.Start();
    EXPECT_EQ(audio.soundDictionary.size(), listed) << "every name once";

    for (const auto& sound : audio.sounds) {
        SCOPED_TRACE(sound.clipName);
        ASSERT_NE(sound.clip, nullptr);
        EXPECT_GT(sound.clip->length(), 0.02f);
        // samples() counts one channel, so a stereo clip needs a buffer of twice that many floats.
        std::vector<float> samples(static_cast<std::size_t>(sound.clip->samples() * sound.clip->channels()));
        sound.clip->GetData(samples, 0);
        float peak = 0;
        for (float v : samples) peak = std::max(peak, std::fabs(v));
        EXPECT_GT(peak, 0.05f) << "not silent";
        EXPECT_LE(peak, 1.0f);
        EXPECT_GT(sound.volume, 0.0f);
    }

    std::set<std::string> needed = NamesPlayedInTheSources();
    ASSERT_TRUE(needed.count("CoinsShort")) << "the source scan found nothing; is CARDSHOP_SOURCE_DIR right?";
    const DialogueUI screen;
    needed.insert(screen.npcVoiceSoundsMaster.begin(), screen.npcVoiceSoundsMaster.end());
    needed.insert(screen.npcQuietVoiceSoundsMaster.begin(), screen.npcQuietVoiceSoundsMaster.end());
    for (const std::string& name : needed) EXPECT_TRUE(audio.HasSound(name)) << name;
    for (const std::string& name : audio.cardAppearSounds) EXPECT_TRUE(audio.HasSound(name)) << name;

    // The radio's tracks are loaded by folder.
    engine::RegisterAudioImporters();
    const auto tracks = engine::Assets::LoadAssets<engine::AudioClip>("Music/MusicWeMade/");
    ASSERT_TRUE(tracks.Succeeded());
    EXPECT_GE(tracks.result.size(), 2u);
    for (const auto& track : tracks.result) EXPECT_GT(track->length(), 10.0f) << track->name();
    loggedErrors.Verify();
    AudioManager::ResetForTests();
}

}  // namespace
