/*
 * Checks what changes in the shop's room over the days and hours: the letter of the day, the
 * radio, the weather with its curtains, the night sky and the drapes pulled by hand. The tests
 * share one headless game with a Managers object, to which the component under test is added. The
 * radio and weather fixtures build on that base, wire up their component and then start the game.
 * Rules such as which letter is due are checked by direct calls, while fades, tuning and moving
 * curtains are checked by stepping game time past known moments.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/types/MarketTypes.h"
#include "game/room/CurtainCollider.h"
#include "game/room/LetterManager.h"
#include "game/room/LightingManager.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/WeatherManagers.h"
#include "support/LoggedErrors.h"

namespace {

using Category = Types::LetterCategory;
using Weather = WeatherManagers::WeatherType;

// The base set-up does not start the game. Tests and derived fixtures do that themselves once
// their component's fields are filled, and the letter tests that ask for the day's letter directly
// do without a start.
struct RoomLifeFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    engine::test::HeadlessGame game;
    engine::GameObject* root = nullptr;

    void SetUp() override {
        ManagerUtility::staticManagers.clear();
        RandomUtility::ResetForTests(true, 11);
        root = &game.Spawn("Managers");
        game.SpawnChild(*root, "Registry").AddComponent<ManagerUtility>();
    }
    void TearDown() override {
        loggedErrors.Verify();
        // The list is static and would outlast the game whose managers it refers to, so it is
        // emptied after the test as well as before it.
        ManagerUtility::staticManagers.clear();
        engine::SceneManager::ClearRegistry();
    }
};

// ---- letters ----

std::shared_ptr<Types::HandwrittenLetter> Letter(const std::string& message, Category category, int day) {
    auto letter = std::make_shared<Types::HandwrittenLetter>();
    letter->letterMessage = message;
    // The signature differs from the message, so the two texts have separate translation keys.
    letter->letterSigniature = "Signed " + message;
    letter->letterCategory = category;
    // This is the day the letter is due. The manager itself moves it on when the letter has to
    // wait, so a letter object is changed by being used.
    letter->turnToArrive = day;
    letter->arriveAtStartOfTurn = true;
    return letter;
}

using LetterFixture = RoomLifeFixture;

// Which letter each day shows, over the days 1..6, for a few lists of letters: one a day at
// most, fan letters give way, and every letter due is shown on some day.
TEST_F(LetterFixture, EachDayShowsOneLetterAndEveryLetterDueIsShownLater) {
    // Entry 0 of shownByDay is day 1, so a row reads as a calendar of the first six days.
    struct Row {
        const char* what;
        std::vector<std::tuple<std::string, Category, int>> letters;
        std::vector<std::string> shownByDay;  // days 1..6, "" for none
    };
    // In the third row all three letters are due on day 3. A shows and both fan letters move to
    // day 4; there F1 shows and F2 moves to day 5. In the last row B, put off to day 2, meets C
    // there. B stands earlier in the list, so it shows and C waits until day 3.
    const std::vector<Row> rows = {
        {"two letters on one day: the first in list order, the second the next day",
         {{"A", Category::None, 2}, {"B", Category::QueenLetter, 2}},
         {"", "A", "B", "", "", ""}},
        {"a fan letter gives way to another letter and comes the next day",
         {{"F", Category::DecorationAdoringFan, 1}, {"A", Category::None, 1}},
         {"A", "F", "", "", "", ""}},
        {"two fan letters and another: both fan letters wait, none is lost",
         {{"F1", Category::DecorationAdoringFan, 3}, {"F2", Category::DecorationAdoringFan, 3}, {"A", Category::None, 3}},
         {"", "", "A", "F1", "F2", ""}},
        {"only fan letters due: the first shows",
         {{"F1", Category::DecorationAdoringFan, 1}, {"F2", Category::DecorationAdoringFan, 1}},
         {"F1", "F2", "", "", "", ""}},
        {"a put-off meets the next day's letter and waits again",
         {{"A", Category::None, 1}, {"B", Category::None, 1}, {"C", Category::None, 2}},
         {"A", "B", "C", "", "", ""}},
    };
    for (const Row& row : rows) {
        // Every row gets its own manager and letters, since choosing a letter changes the days of
        // those put off.
        auto& letters = game.SpawnChild(*root, "Letters").AddComponent<LetterManager>();
        for (const auto& [message, category, day] : row.letters) letters.handwrittenLetters.push_back(Letter(message, category, day));
        std::vector<std::string> shown;
        // The days must be asked for in order without a gap: a letter put off today is due
        // tomorrow, so each answer depends on the one before.
        for (int day = 1; day <= 6; ++day) {
            const auto letter = letters.ChooseLetterOfTheDay(day);
            shown.push_back(letter ? letter->letterMessage : "");
        }
        EXPECT_EQ(shown, row.shownByDay) << row.what;
    }
}

// The letters' days are scene data: a reloaded game starts from the data's days again, and the
// first check replays the days before it, so a letter put off before the save is still due.
TEST_F(LetterFixture, APutOffLetterIsStillDueAfterAReload) {
    // New letters are built on each call. Sharing the objects between managers would carry the
    // moved days over, and the reload would no longer start from the scene's data.
    const auto sceneData = [] {
        return std::vector{Letter("F", Category::DecorationAdoringFan, 2), Letter("A", Category::None, 2),
                           Letter("B", Category::None, 5)};
    };
    auto& letters = game.SpawnChild(*root, "Letters").AddComponent<LetterManager>();
    letters.handwrittenLetters = sceneData();
    // Day 2 showed A and put F off to day 3; the game was saved and is loaded on day 3.
    ASSERT_EQ(letters.ChooseLetterOfTheDay(2)->letterMessage, "A");
    // This manager has seen none of the earlier choices, so F stands on day 2 again, as in a game
    // just loaded.
    auto& reloaded = game.SpawnChild(*root, "Reloaded").AddComponent<LetterManager>();
    reloaded.handwrittenLetters = sceneData();
    reloaded.CheckForStartOfTurnLetters(1);  // nothing due on the first day of this session
    EXPECT_EQ(reloaded.handwrittenLetters[0]->turnToArrive, 2) << "day 1 replays nothing";
    EXPECT_EQ(reloaded.ChooseLetterOfTheDay(2)->letterMessage, "A");
    EXPECT_EQ(reloaded.ChooseLetterOfTheDay(3)->letterMessage, "F");

    auto& later = game.SpawnChild(*root, "Later").AddComponent<LetterManager>();
    later.handwrittenLetters = sceneData();
    // The replay of day 2 picks A and moves F to day 3, and the replay of day 3 picks F, so its
    // day stays at 3. Without the replay F would still stand on day 2, a day that has passed.
    later.CheckForStartOfTurnLetters(4);  // loaded on day 4: days 0..3 replay, nothing is due on day 4
    EXPECT_EQ(later.handwrittenLetters[0]->turnToArrive, 3) << "F was shown on day 3 before the save";
    EXPECT_EQ(later.ChooseLetterOfTheDay(5)->letterMessage, "B");
}

TEST_F(LetterFixture, TheViewShowsLineBreaksAndOnlyTheShownLettersObjectsAndAnUnknownIdIsAnError) {
    auto& letters = game.SpawnChild(*root, "Letters").AddComponent<LetterManager>();
    auto& body = game.Spawn("Body").AddComponent<engine::Text>();
    auto& signature = game.Spawn("Signature").AddComponent<engine::Text>();
    auto& paper = game.Spawn("Paper");
    auto& crest = game.Spawn("Crest");
    letters.letterBody = &body;
    letters.letterSigniature = &signature;
    letters.defaultLetterParent = &paper;
    // Letters are shown here by their place in the list, 0 for this one and 1 for the royal one,
    // so the arrival day plays no part.
    auto plain = Letter("Dear shop,<n>thank you.<n>", Category::None, -1);
    auto royal = Letter("By order", Category::QueenLetter, -1);
    royal->showDefaultLetter = false;
    royal->toEnableForLetter = {&crest};
    letters.handwrittenLetters = {plain, royal};
    LocalisationUtility::ResetForTests();
    const auto lang = LocalisationUtility::currentLanguage;
    // The key is the raw message with its <n> marks. The translation has to be looked up before
    // the marks become line breaks, or the key would not match.
    LocalisationUtility::localisations[{lang, plain->letterMessage}] = "Chère boutique,<n>merci.<n>";
    LocalisationUtility::localisations[{lang, plain->letterSigniature}] = "Une amie";
    game.Start();

    // The royal letter is shown first so that its crest is on. Showing letter 0 afterwards then
    // has something to hide.
    letters.SetLetter(1);
    EXPECT_FALSE(paper.activeSelf());
    EXPECT_TRUE(crest.activeSelf());
    letters.SetLetter(0);
    EXPECT_EQ(body.text(), "Chère boutique,\nmerci.\n") << "the game's language, a line break for each <n>";
    EXPECT_EQ(signature.text(), "Une amie");
    EXPECT_TRUE(paper.activeSelf());
    EXPECT_FALSE(crest.activeSelf()) << "another letter's objects are hidden";
    // The list has two letters, so 7 is past its end and must raise an error, not leave the
    // previous letter on view.
    EXPECT_THROW(letters.SetLetter(7), std::out_of_range);
    // The translations are static and would otherwise still be there for the next test.
    LocalisationUtility::ResetForTests();
}

// ---- the radio ----

std::shared_ptr<engine::AudioClip> Track(const std::string& name, float seconds = 30.0f) {
    // The length sets the number of samples: 30 seconds at 8000 a second is 240000. Thirty seconds
    // is longer than any of the radio tests plays, so a track does not run out and change in the
    // middle of a check.
    return engine::AudioClip::FromSamples(name, 1, 8000, std::vector<float>(static_cast<std::size_t>(8000 * seconds), 0.1f));
}

struct RadioFixture : RoomLifeFixture {
    RadioMusicManager* radio = nullptr;
    void SetUp() override {
        // The base set-up comes first because it creates the root that the radio is attached to.
        RoomLifeFixture::SetUp();
        radio = &game.SpawnChild(*root, "Radio").AddComponent<RadioMusicManager>();
        radio->musicVolume = 0.8f;
        radio->tuningVolume = 0.5f;
        radio->radioTuningClip = Track("Tuning", 2.0f);
        // The curve's last key, at two seconds, gives the length of a fade. The fade tests time
        // their steps by it.
        radio->fadeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
        game.Start();
    }
    // The start without the asset folder: the tracks are given.
    void StartWith(std::vector<std::shared_ptr<engine::AudioClip>> tracks) {
        // The starting volume is kept apart from musicVolume, because the rain dip changes the
        // latter.
        radio->defaultMusicVolume = radio->musicVolume;
        radio->musicTracksAll = tracks;
        // This second list holds what is left of the current round. Tracks are drawn from it while
        // the stations are set up, so it has to be filled first.
        radio->musicTracksToChooseFrom = tracks;
        radio->SetUpStations();
        // Switching moves from station 0 to station 1 and begins the tuning noise, which is why
        // the tests listen to station 1 first.
        radio->SwitchStation();
        radio->musicStarted = true;
    }
    // The checked access makes a missing station an exception instead of a read past the end.
    float Volume(int station) { return radio->stations.at(static_cast<std::size_t>(station)).source->volume; }
    float TuningVolume() { return radio->radioTuningSource->volume; }
};

TEST_F(RadioFixture, TheFirstStationHeardIsStationOneAfterASecondOfNoiseAndTuningBackResumesItsTrack) {
    StartWith({Track("One"), Track("Two"), Track("Three")});
    ASSERT_EQ(radio->stations.size(), 3u);
    EXPECT_EQ(radio->currentStationIndex, 1);
    EXPECT_EQ(TuningVolume(), 0.5f);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Volume(s), 0.0f);
    // The two steps, 0.9 and then 0.2 seconds, lie on either side of the one second of tuning:
    // silence before it, full volume after it.
    game.StepSeconds(0.9f);
    EXPECT_EQ(Volume(1), 0.0f) << "still tuning";
    game.StepSeconds(0.2f);
    EXPECT_EQ(Volume(1), 0.8f);
    EXPECT_EQ(TuningVolume(), 0.0f);
    engine::AudioSource* one = radio->stations[1].source.Get();
    const auto firstTrack = one->clip;
    game.StepSeconds(3.0f);
    // The place in the track is noted before tuning away, to be compared when the radio comes back
    // round.
    const float heardUpTo = one->time();
    // Each switch is followed by 1.1 seconds, enough for its tuning to end. The round trip takes
    // 3.3 seconds in all, so a source that kept running must have moved on by more than 3.
    radio->SwitchStation();  // to station 2, then round to 0 and back to 1
    game.StepSeconds(1.1f);
    radio->SwitchStation();
    game.StepSeconds(1.1f);
    radio->SwitchStation();
    game.StepSeconds(1.1f);
    EXPECT_EQ(radio->currentStationIndex, 1);
    EXPECT_EQ(one->clip, firstTrack) << "a station runs on silently while not tuned in";
    EXPECT_GT(one->time(), heardUpTo + 3.0f);
    EXPECT_EQ(Volume(1), 0.8f);
}

TEST_F(RadioFixture, NoTrackRepeatsBeforeAllHavePlayedAcrossTheStations) {
    StartWith({Track("One"), Track("Two"), Track("Three")});
    // The set-up gave station 0 its track; two more picks empty the round, the next refills it.
    std::set<std::string> round{radio->stations[0].source->clip->name()};
    for (std::size_t i = 1; i < 3; ++i) {
        radio->GetTrackToPlayForStation(radio->stations[i]);
        round.insert(radio->stations[i].source->clip->name());
    }
    // The names went into a set, so a repeated track would leave it with fewer than three.
    EXPECT_EQ(round.size(), 3u);
    EXPECT_TRUE(radio->musicTracksToChooseFrom.empty());
    // The refill puts back all three tracks and this pick takes one of them, which leaves two.
    radio->GetTrackToPlayForStation(radio->stations[0]);
    EXPECT_EQ(radio->musicTracksToChooseFrom.size(), 2u) << "a new round from all three";
}

TEST_F(RadioFixture, FadesEndExactlyAndARainDipDuringAFadeLowersTheRestOfIt) {
    StartWith({Track("One")});
    // The tuning must be over before the fade starts, so that it begins from the full 0.8.
    game.StepSeconds(1.1f);
    radio->ToggleRadioFade(false);
    game.StepSeconds(1.0f);
    EXPECT_NEAR(Volume(1), 0.4f, 0.02f) << "half way down a two-second fade";
    // The dip takes the music to two fifths, 0.8 x 0.4 = 0.32, while the fade is still under way.
    radio->DipMusicForRain(true);
    EXPECT_NEAR(radio->musicVolume, 0.32f, 1e-5f);
    game.Step();
    // Half of 0.32 is 0.16, and the bound of 0.176 leaves a little room. A fade still working from
    // 0.8 would be near 0.4 and fail here.
    EXPECT_LT(Volume(1), 0.32f * 0.55f) << "the fade goes on from the dipped volume";
    // With the first second this passes the two-second end. The comparison with 0 is exact, so the
    // fade has to set its final value and not stop at the last frame's fraction.
    game.StepSeconds(1.1f);
    EXPECT_EQ(Volume(1), 0.0f);
    radio->ToggleRadioFade(true);
    game.StepSeconds(2.1f);
    EXPECT_FLOAT_EQ(Volume(1), 0.32f);
    // No step follows this call: when no fade is running, a change of the rain dip reaches the
    // tuned station at once.
    radio->DipMusicForRain(false);
    EXPECT_FLOAT_EQ(Volume(1), 0.8f);
    radio->TurnOffMusic();
    EXPECT_EQ(Volume(1), 0.0f);
}

// Both lists are emptied, so neither the current round nor a refill can supply a track. The
// exception is caught by hand because its text matters: it must contain the key under which the
// music is looked up.
TEST_F(RadioFixture, AnEmptyTrackPoolIsAClearErrorAtStart) {
    radio->musicTracksAll.clear();
    radio->musicTracksToChooseFrom.clear();
    try {
        radio->SetUpStations();
        FAIL() << "the stations were set up without a track";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(RadioMusicManager::kMusicAddressKey), std::string::npos) << e.what();
    }
}

// ---- weather, night and curtains ----

TEST(WeatherDraw, TheMonthsChanceOfRainDecidesTheDay) {
    // It rains when the draw is below the chance: 0.49 against 0.5 rains, while 0.5 against 0.5
    // stays clear. The strict comparison also keeps a chance of 0 dry on a draw of 0, but it would
    // make a draw of 1 dry at chance 1, so that case is decided separately.
    struct Row {
        float draw, chance;
        Weather expected;
    };
    for (const Row& row : std::vector<Row>{{0.0f, 0.0f, Weather::Clear},
                                           {0.999f, 0.0f, Weather::Clear},
                                           {0.0f, 1.0f, Weather::Rainy},
                                           {1.0f, 1.0f, Weather::Rainy},  // chance 1 always rains, even on a draw of 1
                                           {0.49f, 0.5f, Weather::Rainy},
                                           {0.5f, 0.5f, Weather::Clear},
                                           {1.0f, 0.99f, Weather::Clear}})
        EXPECT_EQ(WeatherManagers::WeatherForDraw(row.draw, row.chance), row.expected)
            << "draw " << row.draw << ", chance " << row.chance;
}

struct WeatherFixture : RoomLifeFixture {
    WeatherManagers* weather = nullptr;
    std::vector<engine::MeshRenderer*> curtains;
    engine::GameObject* rain = nullptr;
    std::shared_ptr<engine::Texture> clearSky, rainySky;

    void SetUp() override {
        RoomLifeFixture::SetUp();
        weather = &game.SpawnChild(*root, "Weather").AddComponent<WeatherManagers>();
        // Two curtains are made so that a test can see them move together.
        for (int i = 0; i < 2; ++i) {
            auto& curtain = game.Spawn("Curtain").AddComponent<engine::MeshRenderer>();
            // The closed position: x and y are the same distance on either side of zero. The
            // curtain tests count from this 0.05.
            curtain.material()->SetVector(weather->curtainMinMaxName, {-0.05f, 0.05f, 0, 0});
            curtains.push_back(&curtain);
            weather->curtainObjects.emplace_back(&curtain);
        }
        rain = &game.Spawn("Rain");
        rain->SetActive(false);
        weather->rainParticles.emplace_back(rain);
        auto& sky = game.Spawn("Sky").AddComponent<engine::MeshRenderer>();
        sky.SetSharedMaterial(engine::Material::Create());
        weather->daySkybox = &sky;
        // The two images are separate objects, so comparing pointers shows which one the sky
        // carries.
        clearSky = engine::Texture2D::Create(1, 1);
        rainySky = engine::Texture2D::Create(1, 1);
        weather->clearDayImage = clearSky;
        weather->rainyDayImage = rainySky;
        // The curve runs for one second, which is the time a full opening or closing takes.
        weather->curtainFactorAnimation = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
        game.Start();
    }
    // Reads the upper half of the pair. The lower half is its mirror image, checked once in the
    // curtain test.
    float Opening(int i) { return curtains[static_cast<std::size_t>(i)]->material()->GetVector(weather->curtainMinMaxName).y; }
};

TEST_F(WeatherFixture, RainDressesTheRoomAndTheForcedFirstDayIsClear) {
    weather->SetWeather(Weather::Rainy);
    EXPECT_TRUE(rain->activeSelf());
    EXPECT_EQ(weather->daySkybox->sharedMaterial()->mainTexture(), rainySky);
    weather->ChangeWeatherState();
    EXPECT_EQ(weather->currentWeather, Weather::Clear) << "the next weather wraps round";
    EXPECT_FALSE(rain->activeSelf());
    // Rain is set again before the forced day; a sky that was already clear would pass the checks
    // without anything being done.
    weather->SetWeather(Weather::Rainy);
    weather->SetUpWeatherForDay(1, true);
    EXPECT_EQ(weather->currentWeather, Weather::Clear);
    EXPECT_EQ(weather->daySkybox->sharedMaterial()->mainTexture(), clearSky);
}

// The curtains follow the curve from where they are to the door's goal; a door opened while
// they close turns them back from the place they have reached.
TEST_F(WeatherFixture, TheCurtainsFollowTheCurveFromWhereTheyAre) {
    // Opening goes from 0.05 to 0.2, a distance of 0.15. After half a second the linear curve is
    // at 0.5, so the curtain stands at 0.05 + 0.075 = 0.125.
    weather->ToggleWindowsOpen(true);
    game.StepSeconds(0.5f);
    EXPECT_NEAR(Opening(0), 0.05f + 0.5f * 0.15f, 0.01f);
    EXPECT_EQ(Opening(0), Opening(1));
    EXPECT_FLOAT_EQ(curtains[0]->material()->GetVector(weather->curtainMinMaxName).x, -Opening(0));
    // At 1.1 seconds the curve has ended, and the curtain rests exactly on its goal, not a frame
    // short of it.
    game.StepSeconds(0.6f);
    EXPECT_FLOAT_EQ(Opening(0), 0.2f);
    weather->ToggleWindowsOpen(false);
    game.StepSeconds(0.5f);
    // Half way through closing the value is 0.2 - 0.075 = 0.125. The actual reading is kept,
    // because the next movement has to start from it.
    const float midway = Opening(0);
    EXPECT_NEAR(midway, 0.125f, 0.01f);
    weather->ToggleWindowsOpen(true);
    // One frame is enough to show a jump: a movement starting from the closed 0.05 would be about
    // 0.075 away, far outside the tolerance.
    game.Step();
    EXPECT_NEAR(Opening(0), midway, 0.01f) << "turning back starts from the current place, no jump";
    game.StepSeconds(1.1f);
    EXPECT_FLOAT_EQ(Opening(0), 0.2f);
}

TEST_F(RoomLifeFixture, AWeatherWithoutCurtainsIsNamedAtTheGamesStart) {
    auto& weather = game.SpawnChild(*root, "BareWeather").AddComponent<WeatherManagers>();
    // The start stands outside the try block: the named error is expected from setting up the
    // day's weather, not from here.
    game.Start();
    try {
        weather.SetUpWeatherForDay(1, true);
        FAIL() << "a room without curtains started";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("BareWeather"), std::string::npos) << e.what();
    }
}

TEST_F(RoomLifeFixture, TheNightSkyFollowsTheClockAndClampsToTheEndColour) {
    auto& lighting = game.SpawnChild(*root, "Lighting").AddComponent<LightingManager>();
    auto& sky = game.Spawn("NightSky");
    // Two panes are used so that one material for the whole sky can be told from a copy for each
    // pane.
    for (int i = 0; i < 2; ++i) game.SpawnChild(sky, "Pane").AddComponent<engine::MeshRenderer>();
    lighting.nightSkyboxObject = &sky;
    // The two colours differ in alpha alone, so the alpha read back is exactly how far the blend
    // has gone.
    lighting.nightSkyboxStartColour = {0, 0, 0.2f, 0};
    lighting.nightSkyboxEndColour = {0, 0, 0.2f, 1};
    // The curve maps the hour to the blend. At 7 the first key's 0 holds, and 18 lies half way
    // between the keys at 17 and 19. At 20 it gives 1.5, which must be cut to 1 or the sky would
    // go past its end colour.
    lighting.nightTransparencyCurve = engine::AnimationCurve({{17.0f, 0.0f}, {19.0f, 1.0f}, {20.0f, 1.5f}});
    game.Start();
    const auto panes = sky.GetComponentsInChildren<engine::MeshRenderer>();
    ASSERT_EQ(panes[0]->drawMaterial(), panes[1]->drawMaterial())
        << "the panes share the night's one material";
    struct Row {
        float hour, alpha;
    };
    for (const Row& row : std::vector<Row>{{7.0f, 0.0f}, {18.0f, 0.5f}, {19.0f, 1.0f}, {20.0f, 1.0f}}) {
        lighting.AnimateLight(row.hour);
        EXPECT_NEAR(panes[1]->drawMaterial()->GetColor(engine::Material::kBaseColor).a, row.alpha, 1e-4f) << row.hour;
    }
}

TEST_F(RoomLifeFixture, DraggingTheDrapesFarPastEitherEndStopsAtTheirBounds) {
    auto& left = game.Spawn("LeftPivot");
    auto& right = game.Spawn("RightPivot");
    auto& handle = game.Spawn("Handle").AddComponent<CurtainCollider>();
    handle.leftCurtainPivot = left.transform();
    handle.rightCurtainPivot = right.transform();
    // Unbounded, a pull of 1000 from size 1 would give 1 + 17.5 = 18.5, and one of -1000 would
    // give -16.5. The results stop at 2 and 0.6 instead.
    EXPECT_FLOAT_EQ(handle.ClampedSize(1.0f, 1000.0f), 2.0f);
    EXPECT_FLOAT_EQ(handle.ClampedSize(1.0f, -1000.0f), 0.6f);
    // A small pull stays inside the bounds: 0.0125 x 10 x 1.4 = 0.175, so the size becomes 1.175.
    // With the left handle the same pull is taken away and gives 0.825.
    EXPECT_FLOAT_EQ(handle.ClampedSize(1.0f, 10.0f), 1.0f + 0.0125f * 10.0f * 1.4f);
    handle.leftCollider = true;
    EXPECT_FLOAT_EQ(handle.ClampedSize(1.0f, 10.0f), 1.0f - 0.0125f * 10.0f * 1.4f) << "the left handle pulls the other way";
}

}  // namespace
