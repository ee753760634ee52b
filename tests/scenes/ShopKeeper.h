#pragma once
// The shop scene for a benchmark or a test: a new game loaded headless into the first slot with
// the player in the room, and a shopkeeper who plays its days as a player would, through the real
// loop.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/testing/HeadlessGame.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/PartyExitDoorCollider.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/flow/GameTurnManager.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CustomerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/UIStateManager.h"
#include "engine/physics/Physics.h"
#include "scenes/GameScenes.h"
#include "tests/scenes/ConversationDriver.h"
#include "tests/scenes/ShopPlayer.h"
#include "tests/support/ShopFloorSetup.h"
#include "tests/support/ShopProcessState.h"

namespace shopbench {

// A new game in the first slot, the shop scene loaded and the room shown; the same seed every run.
inline std::unique_ptr<engine::test::HeadlessGame> OpenShop(const std::string& saveFolder) {
    // The game first: it starts from a fresh engine state, the save folder among it.
    auto game = std::make_unique<engine::test::HeadlessGame>(1.0f / 60.0f);
    testsupport::ResetShopProcessState(saveFolder);
    RandomUtility::ResetForTests(true, 1234);
    SceneCommunicatorUtility::currentSaveIndex = 0;
    SceneCommunicatorUtility::continueGame = false;
    GameScenes::RegisterAll();
    game->Start();  // the empty starting scene ends its build before the shop replaces it
    engine::SceneManager::LoadScene("zedoRoda");
    game->Step(2);
    ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
    return game;
}

// The collection's cards not yet out, on the empty stands.
inline void FillStands() {
    auto* stands = ManagerUtility::GetManager<CardsForSaleManager>();
    const auto cards = ManagerUtility::GetManager<InventoryManager>()->GetPlayerCardsInCollectionTab();
    const auto listings = stands->GetListingDictionary();
    std::size_t next = 0;
    for (std::size_t i = 0; i < listings.size() && next < cards.size(); ++i)
        if (!listings[i].second) stands->AddCardToDisplay(cards[next++], static_cast<std::int32_t>(i));
}

inline void CloseShop(std::unique_ptr<engine::test::HeadlessGame>& game) {
    engine::SceneManager::Reset();
    game.reset();
}

// The player of a shop day: keeps the stands full, serves whoever waits at the counter, sees to
// the talking visitors and the ringing phone, hears the bird out whenever he has something to
// say (his first-day tutorial holds the day's clock until then), and at the evening walks out
// through the door, taps Next under the day's summary and, on a release night, watches the
// preview and leaves the party through its door.
class Shopkeeper {
public:
    explicit Shopkeeper(engine::test::HeadlessGame& game) : game_(game), player_{game} {}

    // Frames allowed for any one part of a day before it counts as stuck.
    static constexpr std::int64_t kFrameLimit = 100000;

    // The open day, from wherever it stands to the evening with the shop empty. Answers whether
    // it got there.
    bool PlayToEvening(bool serve = true) {
        auto* turns = ManagerUtility::GetManager<GameTurnManager>();
        const std::int64_t start = engine::Time::frameCount();
        while (turns->GetTurnState() != GameTurnManager::TurnState::Evening) {
            if (engine::Time::frameCount() - start > kFrameLimit) return Stuck("the day did not reach its evening");
            if (serve) Tend();
            else castscene::HearTheBirdIfReady(game_);
            game_.Step();
        }
        return true;
    }

    // The evening to the next morning in the room: the door, the summary's Next, and a release
    // night when there is one. Answers whether the next day began.
    bool EndTheDay() {
        auto* turns = ManagerUtility::GetManager<GameTurnManager>();
        auto* ui = ManagerUtility::GetManager<UIStateManager>();
        auto* summary = ManagerUtility::GetManager<TurnSummaryManager>();
        auto* releases = ManagerUtility::GetManager<SetReleaseManagers>();
        const int today = turns->currentTurn;
        if (!StepUntil([&] { return !ManagerUtility::GetManager<DialogueRunner>()->isDialogueRunning(); }))
            return Stuck("a conversation runs on into the evening");
        engine::GameObject* door = engine::GameObject::Find("DoorCollider");
        if (!door) return Stuck("the shop has no door to leave by");
        game_.StepSeconds(2.0f);  // the door shut behind the last visitor
        Tap(VisiblePointOf(*door));
        if (ui->GetCurrentState() != UIStateManager::UIStateType::ShopExteriorState)
            return Stuck("the door did not lead out of the shop");
        // The summary's steps end with the Next button, which starts the night.
        if (!StepUntil([&] { return summary->nextButton && summary->nextButton->activeSelf(); }))
            return Stuck("the summary showed no Next button");
        game_.Step(8);
        Tap(ShopPlayer::ScreenOfUi(*summary->nextButton));
        const bool next = StepUntil([&] {
            using State = UIStateManager::UIStateType;
            const State state = ui->GetCurrentState();
            if (state == State::SetPreviewState) {
                // The new set's cards shown, then back to the party in the room.
                game_.StepSeconds(4.0f);
                ui->SwitchState(State::RoomState);
                return false;
            }
            if (releases->setReleaseOcurring && state == State::RoomState) {
                testsupport::SeeToTalkers();
                engine::GameObject* exit = releases->setReleaseExitDoor.Get();
                if (exit && exit->activeInHierarchy() && !ManagerUtility::GetManager<DialogueRunner>()->isDialogueRunning())
                    exit->GetComponent<PartyExitDoorCollider>()->HandleSelection();
                return false;
            }
            return turns->currentTurn != today && state == State::RoomState && !releases->setReleaseOcurring;
        });
        return next || Stuck("the night did not lead into the next morning");
    }

    // What kept the last day from going on, and where the shop stood.
    const std::string& stuck() const { return stuck_; }

    // One frame's worth of the player's attention during the open day.
    void Tend() {
        FillStands();
        ManagerUtility::GetManager<CustomerManager>()->ServeCustomerAtCounter();
        testsupport::SeeToTalkers();
        castscene::HearTheBirdIfReady(game_);
    }

private:
    bool Stuck(const std::string& what) {
        const auto* turns = ManagerUtility::GetManager<GameTurnManager>();
        stuck_ = what + " (day " + std::to_string(turns->currentTurn) + ", turn state " +
                 std::to_string(static_cast<int>(turns->GetTurnState())) + ", screen " +
                 std::to_string(static_cast<int>(ManagerUtility::GetManager<UIStateManager>()->GetCurrentState())) +
                 ", shop timer " + std::to_string(turns->shopTimer) + ", tutorial hold " +
                 std::to_string(turns->pauseTimeForTutorial) + ", customers in the shop " +
                 std::to_string(ManagerUtility::GetManager<CustomerManager>()->customersInStore.size()) + ")";
        return false;
    }

    // A tap at a point: the pointer moves there a few frames before the finger comes down, as a
    // hand does, so that what lies under it has the focus when it is pressed.
    void Tap(engine::Vector2 at) {
        player_.MoveTo(at);
        game_.Step(4);
        player_.Tap(at);
    }

    // A point of the screen where the room object shows, not hidden behind another (a stand
    // with a card before the door, say): the first of a grid over its box that the cursor's ray
    // reaches it at. Its centre when none does.
    engine::Vector2 VisiblePointOf(engine::GameObject& object) const {
        engine::Camera* camera = ManagerUtility::GetManager<CursorManager>()->CurrentCamera();
        for (float y : {0.0f, 0.3f, -0.3f, 0.45f, -0.45f})
            for (float x : {0.0f, 0.3f, -0.3f, 0.45f, -0.45f}) {
                const engine::Vector3 world = object.transform()->TransformPoint({x, y, 0});
                const engine::Vector3 screen = camera->WorldToScreenPoint(world);
                engine::RaycastHit hit;
                if (engine::Physics::Raycast(camera->ScreenPointToRay(screen), hit) && hit.gameObject() == &object)
                    return {screen.x, screen.y};
            }
        return player_.ScreenOf(object);
    }

    template <class F>
    bool StepUntil(F done) {
        const std::int64_t start = engine::Time::frameCount();
        while (!done()) {
            if (engine::Time::frameCount() - start > kFrameLimit) return false;
            game_.Step();
        }
        return true;
    }

    engine::test::HeadlessGame& game_;
    ShopPlayer player_;
    std::string stuck_;
};

}  // namespace shopbench
