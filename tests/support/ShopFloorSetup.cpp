#include "support/ShopFloorSetup.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/events/BountyBoard.h"
#include "game/events/PhoneManager.h"
#include "game/room/NPCUtility.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CreateCardForSale.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerFigureTemplate.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/ShopFloorObjects.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/UIStateManager.h"

namespace testsupport {

CastRecords::AnimationStateParent TestLook(float shade) {
    CastRecords::AnimationStateParent look;
    for (auto type : EnumHelper::GetListOfEnumValues<CastRecords::CustomerAnimationType>()) {
        CastRecords::CustomerAnimationState state;
        state.type = type;
        const int frames = type == CastRecords::CustomerAnimationType::WalkingForward ||
                                   type == CastRecords::CustomerAnimationType::WalkingBackward
                               ? 4
                               : 2;
        for (int f = 0; f < frames; ++f)
            state.frames.push_back(engine::Texture2D::Create(1, 1, engine::Color(shade, shade, 1.0f - shade)));
        look.animationStates.push_back(state);
    }
    return look;
}

std::vector<CreateCardForSale*> AddCardStands(CardsForSaleManager& stands, engine::GameObject& parent, int count) {
    using ShopFloorObjects::Child;
    std::vector<CreateCardForSale*> out;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* stand = Child(&parent, "Stand " + std::to_string(i), {-2.0f - i, 0, 7});
        stand->SetTag("RoomObject");
        auto& box = stand->AddComponent<engine::BoxCollider>();
        auto& display = stand->AddComponent<CreateCardForSale>();
        display.boxCollider = &box;
        display.cardsForSaleManagerGo = stands.gameObject();
        display.card3DParent = Child(stand, "Holder", {0, 1, 0});
        display.card3D = Child(display.card3DParent.Get(), "Card3D", {0, 0.3f, 0});
        display.cardOnStand = Child(stand, "Front", {0, 0.5f, -0.3f});
        display.card3DFlyOff = Child(&parent, "FlyOff " + std::to_string(i), {-2.0f - i, 1.3f, 7});
        display.cardFlyOffFinalPosition = Child(&parent, "FlyOffEnd " + std::to_string(i), {-6, 4, 7})->transform();
        display.cardFlyingOffAnimationCurve = engine::AnimationCurve::Linear(0, 0, 0.4f, 1);
        display.tagParent = Child(display.card3DParent.Get(), "Tag", {0.2f, 0.5f, 0});
        display.outlineRing = Child(stand, "Outline", {0, 1, 0});
        display.canBeFocussedIndicator = Child(stand, "DropHint", {0, 1.8f, 0});
        display.particles = Child(stand, "Sparkle", {0, 1, 0});
        display.listingPriceUI = Child(stand, "Price", {0, 0, -0.3f});
        display.listingPriceUI.Get()->AddComponent<engine::Text>();
        display.dragText = &Child(stand, "DragText", {0, 1.4f, 0})->AddComponent<engine::Text>();
        display.colliderSizeWithCard = {1, 2, 1};
        display.colliderCenterWithCard = {0, 0.5f, 0};
        stands.cardDisplays.emplace_back(stand);
        out.push_back(&display);
    }
    return out;
}

void AddTestWaypoints(engine::GameObject& root, CustomerManager& customers, const std::vector<engine::GameObject*>& stands) {
    using Category = Types::WaypointCategory;
    engine::GameObject* floor = ShopFloorObjects::Child(&root, "TestWaypoints", {0, 0, 0});
    const auto spot = [&](const std::string& name, engine::Vector3 at, Category category, int queueOrder = 0) {
        auto w = std::make_shared<Types::Waypoint>();
        w->transform = ShopFloorObjects::Child(floor, name, at)->transform();
        w->category = category;
        w->queueOrder = queueOrder;
        w->idleForward = true;
        customers.storeWaypoints.push_back(w);
        return w;
    };
    const auto link = [](const std::shared_ptr<Types::Waypoint>& a, const std::shared_ptr<Types::Waypoint>& b) {
        a->adjacentTransforms.push_back(b->transform);
        b->adjacentTransforms.push_back(a->transform);
    };
    auto entrance = spot("Entrance", {0, 0, 10}, Category::EntryExit);
    auto bell = spot("Bell", {0, 0, 9}, Category::DoorBell);
    auto hub = spot("Hub", {0, 0, 8}, Category::None);
    auto checkout = spot("Checkout", {0, 0, 6}, Category::Checkout);
    auto table = spot("Table", {2, 0, 8}, Category::TableWaiting);
    entrance->suitableForSetRelease = bell->suitableForSetRelease = checkout->suitableForSetRelease = false;
    link(entrance, bell);
    link(bell, hub);
    link(hub, checkout);
    link(hub, table);
    auto previous = checkout;
    for (int n = 1; n <= 3; ++n) {
        auto place = spot("Queue" + std::to_string(n), {static_cast<float>(n), 0, 6}, Category::QueuePoint, n);
        place->suitableForSetRelease = false;
        link(previous, place);
        previous = place;
    }
    previous = hub;
    for (std::size_t i = 0; i < stands.size(); ++i) {
        auto view = spot("StandSpot" + std::to_string(i), {-2.0f - static_cast<float>(i), 0, 8}, Category::None);
        view->cardDisplay = stands[i];
        link(previous, view);
        previous = view;
    }
}

void AddShopFloorData(engine::GameObject& root) {
    if (auto* ranking = root.GetComponentInChildren<RankingManager>(true); ranking && ranking->rankingMeasures.empty()) {
        using M = RankingManager::RankingMeasureType;
        ranking->rankingMeasures = {{M::CustomersUnserved, 0, -2, "Customers left unserved"},
                                    {M::ReputationGained, 0, 1, "Reputation gained"},
                                    {M::MoneySpentAdjustedToMedianCardPrice, 0, 1, "Money spent on the shop"},
                                    {M::RequestsFilled, 0, 5, "Requests filled"}};
        ranking->descendingOrderBrackets = {{"A", 20, nullptr}, {"C", 0, nullptr}, {"F", -1.0e9f, nullptr}};
    }
    if (auto* reputation = root.GetComponentInChildren<ReputationManager>(true); reputation && reputation->reputationBrackets.empty())
        reputation->reputationBrackets = {{0, 50, "Unheard Of", 0.1f, 1, 0}, {50, 100, "Town Talk", 0.3f, 2, 1}};
    if (auto* cast = root.GetComponentInChildren<NPCUtility>(true); cast && !cast->genericNPCTemplate) {
        for (int i = 0; i < 3; ++i) {
            cast->genericNpcAnimations.push_back(std::make_shared<CastRecords::AnimationStateParent>(TestLook(0.1f * static_cast<float>(i))));
            cast->genericNpcAnimationsFemale.push_back(std::make_shared<CastRecords::AnimationStateParent>(TestLook(0.5f + 0.1f * static_cast<float>(i))));
        }
        engine::GameObject* templates = engine::GameObject::CreateChild(&root, "Templates");
        templates->SetActive(false);
        engine::GameObject* generic = engine::GameObject::CreateChild(templates, "GenericCustomer");
        generic->AddComponent<CustomerFigureTemplate>();
        generic->AddComponent<CustomerAnimation>().animationStates = cast->genericNpcAnimations.front()->animationStates;
        cast->genericNPCTemplate = generic;
    }
    auto* customers = root.GetComponentInChildren<CustomerManager>(true);
    if (!customers || !customers->storeWaypoints.empty()) return;
    std::vector<engine::GameObject*> standObjects;
    if (const auto* stands = root.GetComponentInChildren<CardsForSaleManager>(true))
        for (const auto& s : stands->cardDisplays) standObjects.push_back(s.Get());
    AddTestWaypoints(root, *customers, standObjects);
}

namespace {
// One step of a customer's conversation or a call under way; false when none runs.
bool HearOutConversation() {
    using State = UIStateManager::UIStateType;
    auto* runner = ManagerUtility::FindManager<DialogueRunner>();
    const auto* states = ManagerUtility::FindManager<UIStateManager>();
    if (!runner || !states || !runner->isDialogueRunning()) return false;
    const State state = states->GetCurrentState();
    if (state != State::DialogueState && state != State::PhoneCallState) return false;
    auto* ui = runner->GetComponent<DialogueUI>();
    if (!ui) return true;
    ui->SetTextSpeedRegular(-1.0f);
    if (auto* skip = ui->skipSecondaryEventButton.Get(); skip && skip->gameObject()->activeInHierarchy()) {
        skip->selectEvent.Invoke();
    } else if (ui->waitingForOptionSelection) {
        int shown = 0;
        for (const auto& button : ui->optionButtons)
            if (button && button->activeInHierarchy()) ++shown;
        ui->SelectOption(shown > 0 ? shown - 1 : 0);
    } else if (ui->dialogueDisplaying) {
        ui->MarkLineComplete(true);
    }
    return true;
}
}  // namespace

void SeeToTalkers() {
    if (HearOutConversation()) return;
    const auto* states = ManagerUtility::FindManager<UIStateManager>();
    const auto* board = ManagerUtility::FindManager<BountyBoard>();
    if (states && board && board->phoneRinging && states->GetCurrentState() == UIStateManager::UIStateType::RoomState)
        if (auto* phone = ManagerUtility::FindManager<PhoneManager>()) phone->HandlePhoneClicked();
    auto* customers = ManagerUtility::FindManager<CustomerManager>();
    if (!customers) return;
    for (const auto& c : customers->customersInStore)
        if (c->Routine() == Types::CustomerRoutine::WaitingToBeServed && !c->carryingCard && c->GetGoal() &&
            c->GetGoal()->goalType == Types::WaypointGoalType::TalkToPlayer) {
            customers->ServeCustomerAtCounter();
            return;
        }
}

}  // namespace testsupport
