#include "game/events/AttributeBountyUIHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/cards/InventoryManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/TimerUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/BountyBoard.h"
#include "game/market/CardPriceManager.h"
#include "game/room/AudioManager.h"
#include "game/room/CardImageHandler.h"
#include "game/ui/CancelDragIconManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenSizeUtility.h"
#include "game/ui/UIStateManager.h"

namespace MwButtons {
namespace {

std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

std::string Bold(const std::string& text) { return "<b>" + text + "</b>"; }

engine::GameObject* ChildAt(engine::GameObject& parent, std::size_t index) {
    const auto& children = parent.children();
    return index < children.size() ? children[index].get() : nullptr;
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

void Play(const char* sound) {
    if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound(sound);
}

bool ControllerActive() {
    const auto* controller = ManagerUtility::FindManager<ControllerManager>();
    return controller && controller->controllerActive;
}

void HideCancelDragIcon() {
    if (auto* icon = ManagerUtility::FindManager<CancelDragIconManager>()) icon->DisableIcon();
}

// The card on the cursor, or the one it let go of in the last frame.
std::shared_ptr<Types::PhysicalCard> DraggedCard() {
    auto* cursor = ManagerUtility::FindManager<CursorManager>();
    if (!cursor || !(cursor->draggingPhysicalCard || cursor->droppedCardLastFrame)) return nullptr;
    return cursor->currentlyDraggingCard;
}

}  // namespace

void AttributeBountyUIHandler::SetUpAttributeBountyUI(const std::shared_ptr<Types::AttributeBounty>& request,
                                                      BountyBoard* board) {
    bounty = request;
    bountyBoard = board;
    lines.clear();
    if (!request) return;
    if (engine::Text* t = reward.Get()) t->SetText(ToTextUtilities::GetMoneyToString(request->reward));
    if (engine::Text* t = timeLimit.Get())
        t->SetText(std::to_string(request->timeLimit) + " " + ToTextUtilities::GetTurnUnit(request->timeLimit != 1));

    std::string rarities;
    if (!request->rarities.empty()) {
        rarities = request->rarities.front() == Types::CardRarity::Uncommon
                       ? LocalisationUtility::GetLocalisation("<b>Rare</b> or <b>Uncommon</b>", false, true)
                       : Bold(LocalisationUtility::GetLocalisation("Rare", false, true));
    }
    const std::string colour =
        request->colours.empty()
            ? std::string()
            : Bold(LocalisationUtility::GetLocalisation(Types::EnumName(request->colours.front()), false, true));
    const std::string shiny = request->shiny ? Bold(LocalisationUtility::GetLocalisation("Shiny", false, true)) : "";
    std::string first = LocalisationUtility::GetLocalisation("A {rarities}{shiny}{colour}card");
    first = Replaced(Replaced(Replaced(first, "{rarities}", rarities), "{shiny}", shiny), "{colour}", colour);
    lines.push_back(first);
    if (engine::Text* t = descriptiveLine.Get()) t->SetText(first);

    if (!request->abilityIds.empty())
        if (const auto ability = CardLibraryManager::GetAbilityById(request->abilityIds.front()))
            if (engine::GameObject* line = CreateNewLine("         " + Replaced(LocalisationUtility::GetLocalisation("with {ability}"),
                                                                                "{ability}", Bold(ability->LocalisedName())),
                                                         false))
                if (engine::GameObject* icon = ChildAt(*line, 0)) {
                    icon->SetActive(true);
                    if (auto* image = icon->GetComponent<engine::Image>()) image->sprite = CardLibraryManager::GetAbilitySprite(ability->id);
                }
    if (request->minPower != -1)
        CreateNewLine(Replaced(LocalisationUtility::GetLocalisation("with {power} power"), "{power}",
                               Bold(std::to_string(request->minPower) + "+")),
                      false);
    if (!request->conditions.empty())
        CreateNewLine(Replaced(LocalisationUtility::GetLocalisation("in {condition} condition"), "{condition}",
                               Bold(LocalisationUtility::EnumToLocalisedString(request->conditions.front()))),
                      false);
    if (request->set)
        if (engine::GameObject* line = CreateNewLine("         " + Replaced(LocalisationUtility::GetLocalisation("from set {setName}"),
                                                                            "{setName}", Bold(request->set->LocalisedName())),
                                                     true))
            if (engine::GameObject* glyph = ChildAt(*line, 1)) {
                glyph->SetActive(true);
                if (auto* text = glyph->GetComponentInChildren<engine::Text>(true))
                    text->SetText(Types::Set::SymbolOf(request->set->LocalisedName()));
            }
}

engine::GameObject* AttributeBountyUIHandler::CreateNewLine(const std::string& lineText, bool large) {
    lines.push_back(lineText);
    engine::Text* first = descriptiveLine.Get();
    const ObjectTemplate& make = large ? largeLineTemplate : lineTemplate;
    if (!first || !make) return nullptr;
    engine::Transform* parent = first->transform()->parent();
    engine::GameObject* line = make(parent ? parent->gameObject() : gameObject());
    if (auto* text = line->GetComponent<engine::Text>()) text->SetText(lineText);
    return line;
}

void AttributeBountyUIHandler::TryCompleteBounty() {
    const auto card = DraggedCard();
    if (!card || !bounty) return;
    if (!BountyBoard::CheckIfCardIsLegitimate(card, bounty)) return;
    StartCompletionAnimation(card);
}

void AttributeBountyUIHandler::StartCompletionAnimation(const std::shared_ptr<Types::PhysicalCard>& card) {
    BountyBoard* board = bountyBoard.Get();
    if (!board) board = ManagerUtility::GetManager<BountyBoard>();
    // One hand-in per request: a second drop while the first runs does nothing.
    if (!card || !board->BeginHandIn(bounty->bountyId)) return;
    ManagerUtility::GetManager<InventoryManager>()->RemoveCardFromInventory(card, true);
    if (auto* cursor = ManagerUtility::FindManager<CursorManager>()) cursor->StopDraggingPhysicalCard();
    SetActive(animatedCard, true);
    if (engine::GameObject* face = animatedCard.Get())
        if (auto* image = face->GetComponent<CardImageHandler>()) image->SetPhysicalCard(card);
    Play("CardAppear3");

    // The timers hold the request's id and the card, never this row: the row is redrawn (and
    // destroyed) as requests come and go, and the payment settles even across a scene switch.
    const engine::Ref<AttributeBountyUIHandler> self(this);
    TimerUtility::AddTimer(cardAnimationLength, [self] {
        if (AttributeBountyUIHandler* row = self.Get()) SetActive(row->completeTick, true);
        Play("Whoosh");
        TimerUtility::AddTimer(0.05f, [] {
            if (auto* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("Request_SFX", 0.8f);
        });
    });
    const std::int32_t id = bounty->bountyId;
    const engine::Ref<BountyBoard> boardRef(board);
    TimerUtility::AddSettlingTimer(cardAnimationLength + 0.5f, [boardRef, id, card] {
        if (BountyBoard* b = boardRef.Get()) b->FinishHandIn(id, card);
    });
}

void AttributeBountyUIHandler::ToggleCardFeedback(bool toggle) {
    SetActive(cardFeedbackParent, toggle);
    SetActive(dropCardHereText, !toggle);
}

void AttributeBountyUIHandler::DisableAllRepFeedback() {
    if (engine::Text* t = repModText.Get())
        if (auto* parent = t->gameObject()->transform()->parent()) parent->gameObject()->SetActive(false);
}

void AttributeBountyUIHandler::HandleFocusStart() {
    const auto* cursor = ManagerUtility::FindManager<CursorManager>();
    if (!cursor || !cursor->draggingPhysicalCard || !bounty) return;
    const auto card = cursor->currentlyDraggingCard;
    if (!card) return;
    ToggleCardFeedback(true);
    const bool fits = BountyBoard::CheckIfCardIsLegitimate(card, bounty);
    for (const auto& o : legitimateCardObjects) SetActive(o, fits);
    for (const auto& o : illegitimateCardObjects) SetActive(o, !fits);
    DisableAllRepFeedback();
    if (fits) ShowRepPreview(card);
    PlaceCancelDragIcon();
}

void AttributeBountyUIHandler::ShowRepPreview(const std::shared_ptr<Types::PhysicalCard>& card) {
    BountyBoard* board = bountyBoard.Get();
    if (!board) return;
    const std::int32_t rep = board->DetermineRepForFulfillingBounty(*bounty, CardPriceManager::GetCardPrice(card));
    engine::Text* text = repModText.Get();
    if (!text || rep == 0) return;
    text->SetText((rep > 0 ? "+" : "-") + LocalisationUtility::GetLocalisation("Rep", true));
    text->color = rep > 0 ? ToTextUtilities::GetPositiveColour() : ToTextUtilities::GetNegativeColour();
    if (auto* parent = text->gameObject()->transform()->parent()) parent->gameObject()->SetActive(true);
}

// Beside the row, where letting go of the card cancels the drag.
void AttributeBountyUIHandler::PlaceCancelDragIcon() {
    auto* icon = ManagerUtility::FindManager<CancelDragIconManager>();
    if (!icon) return;
    const engine::Vector2 screen = ScreenSizeUtility::GetScreenSize();
    const engine::Vector3 row = transform()->position();
    icon->SetPosition({0.75f * screen.x, row.y + 0.1f * screen.y, row.z});
}

void AttributeBountyUIHandler::HandleFocusEnd() {
    ToggleCardFeedback(false);
    DisableAllRepFeedback();
    for (const auto& o : legitimateCardObjects) SetActive(o, false);
    for (const auto& o : illegitimateCardObjects) SetActive(o, false);
    HideCancelDragIcon();
}

void AttributeBountyUIHandler::HandleFocusUpdate() {
    auto* cursor = ManagerUtility::FindManager<CursorManager>();
    InputManager* input = inputManager.Get();
    if (!cursor || !input || !input->GetInput()) return;
    if (ControllerActive()) {
        // Back while a card is held over the row: the drag ends and the room comes back.
        if (input->IsGoingBack()) {
            cursor->StopDraggingPhysicalCard();
            HandleFocusEnd();
            if (auto* ui = ManagerUtility::FindManager<UIStateManager>()) ui->SwitchState(UIStateManager::UIStateType::RoomState);
            HideCancelDragIcon();
        }
        return;
    }
    if (cursor->droppedCardLastFrame || (cursor->draggingPhysicalCard && input->IsDroppingDraggedItem())) TryCompleteBounty();
}

// A controller hands the held card in by selecting the row; the pointer does by letting go of it.
void AttributeBountyUIHandler::HandleSelection() {
    if (ControllerActive()) TryCompleteBounty();
}

}  // namespace MwButtons
