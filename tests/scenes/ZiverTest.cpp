// Ziver in the real shop: one figure at a time at his posts, today's costume on all of them, his
// lines as the tournament host, and where he goes when the phone is put down.
#include <gtest/gtest.h>

#include "CastSceneFixture.h"
#include "support/ExpectFailure.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/room/ZiverManager.h"
#include "game/shop/CustomerAnimation.h"

using castscene::CastSceneFixture;
using castscene::State;
using ZState = ZiverManager::ZiverState;

namespace {
struct ZiverFixture : CastSceneFixture {
    ZiverManager* ziver = nullptr;
    void OpenShop() {
        CastSceneFixture::OpenShop();
        ziver = Get<ZiverManager>();
    }
    engine::GameObject* Figure(ZState state) {
        for (const auto& m : ziver->ziverStates)
            if (m.state == state) return m.ziverFigure.Get();
        return nullptr;
    }
    std::vector<ZState> Shown() {
        std::vector<ZState> shown;
        for (const auto& m : ziver->ziverStates)
            if (m.ziverFigure->activeSelf()) shown.push_back(m.state);
        return shown;
    }
};
}  // namespace

TEST_F(ZiverFixture, HeStandsAtOnePostAtATime) {
    OpenShop();
    EXPECT_EQ(Shown(), std::vector<ZState>{ZState::AtCounter}) << "the day starts with him at the counter";
    for (auto state : EnumHelper::GetListOfEnumValues<ZState>()) {
        SCOPED_TRACE(ZiverManager::StateName(state));
        ziver->SwitchZiverState(state);
        EXPECT_EQ(Shown(), std::vector<ZState>{state});
        EXPECT_EQ(ziver->currentZiverFigure.Get(), Figure(state));
        if (auto* animation = Figure(state)->GetComponent<CustomerAnimation>())
            EXPECT_EQ(animation->CurrentState().type, animation->startingState);
        else
            EXPECT_EQ(state, ZState::AtPhone) << "only the flat figure at the phone has no animation";
    }
    ziver->DisableAllHarries();
    EXPECT_TRUE(Shown().empty());
    ziver->ToggleZiverAtCounter(true);
    EXPECT_EQ(Shown(), std::vector<ZState>{ZState::AtCounter});

    ziver->ziverStates.erase(ziver->ziverStates.begin() + 1);
    testsupport::ExpectFailureMessage([&] { ziver->SwitchZiverState(ZState::AtPhone); }, "Ziver has no figure for the state AtPhone");
    EXPECT_EQ(Shown(), std::vector<ZState>{ZState::AtCounter}) << "nothing changed";

    // A scene without any of his figures has nothing to show.
    ziver->ziverStates.clear();
    EXPECT_NO_THROW(ziver->SwitchZiverState(ZState::AtPhone));
    EXPECT_NO_THROW(ziver->ToggleZiverAtCounter(true));
}

// Today's costume is the first of the available ones, on every figure and at the phone; a costume
// lacking frames a figure uses is reported, and that figure keeps its own frames for it.
TEST_F(ZiverFixture, EveryFigureWearsTodaysCostume) {
    loggedErrors.Allow("Ziver's costume has no frames for Slimed");
    OpenShop();
    ASSERT_EQ(ziver->costumes.size(), 2u);
    std::swap(ziver->costumes[0], ziver->costumes[1]);
    auto& weekend = ziver->costumes[0];
    const auto slimed = std::find_if(weekend.animationStates.begin(), weekend.animationStates.end(),
                                     [](const auto& s) { return s.type == CastRecords::CustomerAnimationType::Slimed; });
    ASSERT_NE(slimed, weekend.animationStates.end());
    weekend.animationStates.erase(slimed);
    const auto framesOf = [](const std::vector<CastRecords::CustomerAnimationState>& states, CastRecords::CustomerAnimationType type) {
        for (const auto& s : states)
            if (s.type == type) return s.frames;
        return std::vector<std::shared_ptr<engine::Texture>>{};
    };
    const auto ownSlimed = framesOf(Figure(ZState::AtCounter)->GetComponent<CustomerAnimation>()->animationStates,
                                    CastRecords::CustomerAnimationType::Slimed);

    ziver->SelectZiverCostumeForDay();
    ASSERT_TRUE(ziver->availableCostumes);
    EXPECT_EQ(ziver->availableCostumes->size(), 2u);
    for (const auto& m : ziver->ziverStates) {
        auto* animation = m.ziverFigure->GetComponent<CustomerAnimation>();
        if (!animation) continue;
        EXPECT_EQ(framesOf(animation->animationStates, CastRecords::CustomerAnimationType::IdleForward),
                  framesOf(weekend.animationStates, CastRecords::CustomerAnimationType::IdleForward))
            << ZiverManager::StateName(m.state);
    }
    EXPECT_EQ(framesOf(Figure(ZState::AtCounter)->GetComponent<CustomerAnimation>()->animationStates,
                       CastRecords::CustomerAnimationType::Slimed),
              ownSlimed);
    EXPECT_EQ(ziver->atPhoneZiverSprite->GetComponent<engine::MeshRenderer>()->material()->mainTexture(), weekend.atPhoneSprite);
    // The shown figure shows the new frames at once.
    EXPECT_EQ(Figure(ZState::AtCounter)->GetComponent<engine::MeshRenderer>()->material()->mainTexture(),
              framesOf(weekend.animationStates, CastRecords::CustomerAnimationType::IdleForward).front());
}

TEST_F(ZiverFixture, HeSpeaksTheHostsLinesByTheirStartNode) {
    OpenShop();
    ziver->StartDialogue("TournamentStart");
    EXPECT_TRUE(runner->isDialogueRunning());
    EXPECT_EQ(runner->TitleText(), "Ziver");
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::DialogueState);
    EXPECT_FALSE(runner->currentCustomer);
    EXPECT_EQ(Showing(runner->primaryPortraitGos.front()), PortraitOf("Ziver"));
    ASSERT_TRUE(runner->npcScripts.count("TournamentStart")) << "his script goes with it, for its camera";
    EXPECT_EQ(ziver->selectedDialogueEvent->startingNode, "TournamentStart");
    Finish();
    EXPECT_EQ(Get<UIStateManager>()->GetCurrentState(), State::RoomState);

    testsupport::ExpectFailureMessage([&] { ziver->StartDialogue("TournamentHalfTime"); },
                                      "Ziver has no script starting at the node TournamentHalfTime");
}

// The phone: he goes to it while a call is open; when it closes he is back at the counter, unless
// the human Zeridoda serves there today.
TEST_F(ZiverFixture, PuttingThePhoneDownSendsHimBackToTheCounterUnlessZeridodaServes) {
    OpenShop();
    auto& phoneView = *engine::GameObject::Create("PhoneCallView");
    phoneView.SetActive(false);
    phoneView.AddComponent<PhoneCallManager>().ziverManager = ziver;
    auto* human = Get<ZeridodaHumanManager>();
    for (const bool serving : {false, true}) {
        SCOPED_TRACE(serving ? "Zeridoda serves" : "a weekday");
        phoneView.SetActive(true);
        EXPECT_EQ(Shown(), std::vector<ZState>{ZState::AtPhone});
        human->humanZeridodaServing = serving;
        phoneView.SetActive(false);
        EXPECT_EQ(Shown(), serving ? std::vector<ZState>{} : std::vector<ZState>{ZState::AtCounter});
    }
}
