// The scenes before the main menu: the bootstrap, the logos and the first run's language choice.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MenuSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/core/LocalisationUtility.h"
#include "game/flow/FlagSelectManager.h"
#include "game/flow/GameBootstrap.h"
#include "game/flow/LogoManager.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/room/AudioManager.h"

namespace {

struct BootChainFixture : MenuSceneFixture {
    // The preferences a earlier run left.
    static void Stored(const std::string& key, int value) {
        engine::PlayerPrefs::SetInt(key, value);
        engine::PlayerPrefs::Save();
        engine::PlayerPrefs::ResetForTests();
    }
    // Frames until the scene in front is the one named (at most the seconds).
    int FramesUntil(const std::string& scene, float seconds = 10.0f) {
        int frames = 0;
        while (ActiveScene() != scene && frames < static_cast<int>(seconds * 60.0f)) {
            game.Step();
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST_F(BootChainFixture, TheBootstrapOpensTheLoginSceneFirstAndTheLogosWhenTheLoginIsSkipped) {
    EXPECT_STREQ(GameBootstrap::FirstSceneKey(), "QlIntro");
    EXPECT_STREQ(GameBootstrap::FirstSceneKey(true), "logos");
    engine::GameObject::Create("Bootstrap")->AddComponent<GameBootstrap>().skipLogin = true;
    EXPECT_LT(FramesUntil("logos"), 5);
}

TEST_F(BootChainFixture, AFirstRunGoesFromTheLogosToTheLanguageChoiceAfterEveryLogosTime) {
    Load("logos");
    const auto* logos = Get<LogoManager>();
    float total = 0.0f;
    for (const auto& logo : logos->logoTimes) total += logo.timeOnLogo;
    const int frames = FramesUntil("languageSelect");
    EXPECT_EQ(ActiveScene(), "languageSelect");
    EXPECT_GE(frames, static_cast<int>(total * 60.0f)) << "the logos stay for their whole time, however fast the next scene loads";
    EXPECT_LE(frames, static_cast<int>(total * 60.0f) + 6);
}

TEST_F(BootChainFixture, AChosenLanguageIsReadBeforeTheLogosAskSoTheMenuFollowsTheLogos) {
    Stored("SelectedLanguage", 1);
    Stored("Language", 2);
    Load("logos");
    EXPECT_EQ(Get<PlayerOptionsManager>()->GetOption(PlayerOptionsManager::PlayerOption::SelectedLanguage), 1)
        << "the options are loaded in the scene's first pass";
    FramesUntil("mainMenu");
    EXPECT_EQ(ActiveScene(), "mainMenu");
    EXPECT_EQ(LocalisationUtility::GetLanguage(), LocalisationUtility::Language::Spanish);
}

TEST_F(BootChainFixture, APreloadThatFailsIsToldAndTheLogosGoOn) {
    Load("logos");
    auto* logos = Get<LogoManager>();
    logos->ambienceKey = "audio/loops/NoSuchAmbience";
    engine::LogCapture log;
    FramesUntil("languageSelect");
    EXPECT_EQ(ActiveScene(), "languageSelect");
    EXPECT_TRUE(log.Contains("The logos' asset 'audio/loops/NoSuchAmbience' did not load"));
}

TEST_F(BootChainFixture, TheFirstLogoShowsOnlyItsLatestStepAndPlaysItsSoundOnceOnTheFirst) {
    Load("logos");
    auto* logos = Get<LogoManager>();
    for (auto& step : logos->tamberlynSequence) step.timeToEnable = 0.0f;
    const auto playing = [this] {
        int n = 0;
        for (const auto& voice : game.audio().Voices())
            if (voice.clipName.find("TamberlynLogo") != std::string::npos) ++n;
        return n;
    };
    game.Step();
    EXPECT_EQ(logos->IndexInSequence(), 1) << "one step a frame";
    game.Step(2);
    EXPECT_EQ(logos->IndexInSequence(), 3);
    for (std::size_t i = 0; i < logos->tamberlynSequence.size(); ++i)
        EXPECT_EQ(logos->tamberlynSequence[i].objectsToEnable[0]->activeSelf(), i + 1 == logos->tamberlynSequence.size());
    game.Step(5);
    EXPECT_EQ(playing(), 1);
}

TEST_F(BootChainFixture, TwoFlagPressesStoreTheFirstLanguageAndSwitchOnce) {
    Load("languageSelect");
    game.Step();
    auto* flags = Get<FlagSelectManager>();
    int menus = 0;
    engine::SceneManager::sceneLoaded().AddListener(
        [&](engine::Scene* scene, engine::LoadSceneMode) { if (scene->name() == "mainMenu") ++menus; });
    flags->SelectRussian();
    flags->SelectJapanese();
    EXPECT_TRUE(flags->AlreadySelectedFlag());
    engine::PlayerPrefs::ResetForTests();  // what the file holds
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Language"), 3);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("SelectedLanguage"), 0 + 1);
    FramesUntil("mainMenu");
    game.Step(10);
    engine::SceneManager::sceneLoaded().RemoveAllListeners();
    EXPECT_EQ(menus, 1);
    EXPECT_EQ(LocalisationUtility::GetLanguage(), LocalisationUtility::Language::Russian);
}

TEST_F(BootChainFixture, TheLogosAndTheLanguageChoiceAreDrawn) {
    Draw();
    Load("logos");
    game.StepSeconds(1.5f);
    Shoot("boot_logos.png");
    game.StepSeconds(1.5f);
    Shoot("boot_logos_second.png");
    FramesUntil("languageSelect");
    game.StepSeconds(0.5f);
    Shoot("boot_language_choice.png");
}
