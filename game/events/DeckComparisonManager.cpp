/*
 * Runs the screen on which the player guesses which of two decks will win. The decks come from
 * CreateRandomDecks or SetDecksForComparison and must be in place before OnEnable, which lays them
 * out. SelectDeckToWin accepts one guess and resolves the battle; for a customer it also shows the
 * winner and the reasons, and Update waits for a later press before the visitor reacts.
 * currentState decides whether the customer or the tournament receives the result.
 */
#include "game/events/DeckComparisonManager.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/JsonHelper.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/RandomUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/ToTextUtilities.h"
#include "game/events/DeckBattleManager.h"
#include "game/events/DeckBuilderManager.h"
#include "game/events/TournamentManager.h"
#include "game/room/CustomerDialogue.h"
#include "game/room/WorldCardHandler.h"
#include "game/ui/GenericUIButton.h"
#include "game/ui/InputManager.h"
#include "game/ui/UIStateManager.h"

namespace {

constexpr int kMaxRebuilds = 20;
// The smallest margin accepted for a random pair: 0 and 1 cause a rebuild, 2 does not.
constexpr std::int32_t kClearMargin = 2;

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

engine::Text* TextOf(const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* o = object.Get();
    return o ? o->GetComponentInChildren<engine::Text>(true) : nullptr;
}

void SetText(const engine::Ref<engine::GameObject>& object, const std::string& text) {
    // A missing object or text component is skipped silently, so a side may leave out labels it
    // does not use.
    if (engine::Text* t = TextOf(object)) t->SetText(text);
}

std::string Replaced(std::string text, const std::string& placeholder, const std::string& value) {
    // Only the first occurrence is replaced, and a text without the placeholder comes back
    // unchanged. Because the whole phrase is localised before this step, a translation can put the
    // name wherever its grammar needs it.
    if (const auto at = text.find(placeholder); at != std::string::npos) text.replace(at, placeholder.size(), value);
    return text;
}

std::string AbilityName(std::int32_t id) {
    for (const auto& ability : CardLibraryManager::GetAllAbilities())
        if (ability && ability->id == id) return ability->LocalisedName();
    // An id that matches no ability gives an empty name, and the tooltip then shows the phrase
    // without one.
    return {};
}

}  // namespace

TournamentManager* DeckComparisonManager::Tournament() {
    // Looked up on first use and kept. Callers use the result without a check, so a
    // TournamentManager must exist whenever the tournament path is taken.
    if (!tournamentManager) tournamentManager = ManagerUtility::GetManager<TournamentManager>();
    return tournamentManager.Get();
}

void DeckComparisonManager::LoadDeckNames() {
    if (deckNames.empty()) {
        if (!textAccessor) textAccessor = TextAccessor::LoadFromData();
        deckNames = JsonHelper::FromJson<std::string>(textAccessor->deckNames, "deckNames");
    }
    // The names are overwritten by their translations, so the flag keeps a later call from using a
    // translation as a lookup key.
    if (!localised) {
        for (auto& name : deckNames) name = LocalisationUtility::GetLocalisation(name);
        localised = true;
    }
}

void DeckComparisonManager::CreateRandomDecks() {
    currentState = DeckComparisonState::CustomerEvent;
    const auto pool = CardLibraryManager::GetLegalCardsForDecks();
    // CreateDeckFromCards throws if the pool is short of a rarity; the exception passes through to
    // the caller, with currentState already changed.
    deck1 = DeckBuilderManager::CreateDeckFromCards(pool);
    deck2 = DeckBuilderManager::CreateDeckFromCards(pool);
    // A comparison the player can judge: rebuild the first deck while the battle is too close.
    Types::DeckBattleOutcome outcome = DeckBattleManager::ResolveCardBattle(deck1, deck2);
    // Only the first deck is redrawn, and the second stays fixed. After 20 rebuilds the last pair
    // is kept even if it is still close, so the loop ends for a pool whose decks are all alike.
    for (int i = 0; i < kMaxRebuilds && outcome.winningMargin < kClearMargin; ++i) {
        deck1 = DeckBuilderManager::CreateDeckFromCards(pool);
        outcome = DeckBattleManager::ResolveCardBattle(deck1, deck2);
    }
    LoadDeckNames();
    // Without names the decks are still ready, and the labels keep their present text.
    if (deckNames.empty()) return;
    const auto pick = [&] { return deckNames[static_cast<std::size_t>(RandomUtility::Range(0, static_cast<std::int32_t>(deckNames.size())))]; };
    SetText(side1.name, pick());
    SetText(side2.name, pick());
}

void DeckComparisonManager::SetDecksForComparison(const Types::DeckValue& first, const Types::DeckValue& second,
                                                  const std::string& firstName, const std::string& secondName) {
    // currentState is left alone, so the guess is handled in whichever mode was set before. The
    // decks are copied, and later changes to the caller's values do not reach the screen.
    deck1 = first;
    deck2 = second;
    SetText(side1.name, firstName);
    SetText(side2.name, secondName);
}

void DeckComparisonManager::SetCustomer(CustomerDialogue* customer) { customerToReturnTo = customer; }

void DeckComparisonManager::OnEnable() {
    inputManager = ManagerUtility::FindManager<InputManager>();
    pauseManager = ManagerUtility::FindManager<PauseManager>();
    // Clears the previous guess, so that SelectDeckToWin accepts a new one and Update stays idle
    // until then.
    deckWinnerDecided = false;
    pickFrame = -1;
    for (const DeckSide* side : {&side1, &side2}) {
        SetActive(side->winningBanner, false);
        SetActive(side->yourPick, false);
    }
    for (const auto& o : objectsToDisable) SetActive(o, false);
    playerCorrect = false;
    RenderDecks();
}

void DeckComparisonManager::OnDisable() {
    // Undoes OnEnable: hidden objects return, and the card figures are destroyed so that the next
    // opening does not add new ones on top. Everything under a colour spot goes, so nothing
    // lasting should be placed there.
    for (const auto& o : objectsToDisable) SetActive(o, true);
    for (const DeckSide* side : {&side1, &side2})
        for (const auto& spot : side->cardColourSpots)
            if (engine::GameObject* s = spot.Get())
                for (const auto& child : s->children()) engine::Destroy(child.get());
}

void DeckComparisonManager::RenderDecks() {
    RenderDeck(deck1, deck2, true, side1);
    RenderDeck(deck2, deck1, false, side2);
}

void DeckComparisonManager::RenderDeck(const Types::DeckValue& deck, const Types::DeckValue& other, bool first,
                                       const DeckSide& side) {
    LayOutCards(deck, side);
    // Shows the power before penalties and bonus, so the deck with the higher figure can still
    // lose.
    SetText(side.power, std::to_string(deck.power));
    engine::Text* type = TextOf(side.type);
    if (!type) return;
    const auto& own = deck.majorityAbility;
    if (!own) {
        type->SetText("");
        return;
    }
    type->SetText(own->LocalisedName());
    // The first deck's relations decide both colours, as the battle reads them.
    const auto& a = first ? deck.majorityAbility : other.majorityAbility;
    const auto& b = first ? other.majorityAbility : deck.majorityAbility;
    bool countered = false, counters = false;
    if (a && b) {
        // If the first deck's counterableId is 5 and the second deck's ability has id 5, the first
        // name gets the positive colour and the second the negative one. Both calls read the same
        // two ids, which keeps the sides consistent.
        countered = first ? a->counteredById == b->id : a->counterableId == b->id;
        counters = first ? a->counterableId == b->id : a->counteredById == b->id;
    }
    type->color = countered  ? ToTextUtilities::GetNegativeColour()
                  : counters ? ToTextUtilities::GetPositiveColour()
                             : engine::Color::white();
    // Tooltip names come from the deck's own ability, whatever the opponent plays. A label without
    // a button simply has no tooltip.
    if (auto* button = side.type.Get() ? side.type->GetComponentInChildren<MwButtons::GenericUIButton>(true) : nullptr)
        button->tooltipText =
            Replaced(LocalisationUtility::GetLocalisation("Counters {ability2}"), "{ability2}", AbilityName(own->counterableId)) +
            ".\n\n" +
            Replaced(LocalisationUtility::GetLocalisation("Countered By {ability2}"), "{ability2}", AbilityName(own->counteredById)) + ".";
}

void DeckComparisonManager::LayOutCards(const Types::DeckValue& deck, const DeckSide& side) {
    if (!physicalCardPrefab) return;
    // Colour groups in order of first appearance, entries in deck order.
    std::vector<std::pair<Types::CardColour, std::vector<std::shared_ptr<Types::Card>>>> groups;
    for (const auto& card : deck.cards) {
        if (!card) continue;
        // A linear search through a vector keeps the groups in order of first appearance, which a
        // sorted map would lose.
        auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == card->colour; });
        if (group == groups.end()) {
            groups.push_back({card->colour, {}});
            group = std::prev(groups.end());
        }
        group->second.push_back(card);
    }
    // Stops at the shorter of the two lists: colours beyond the available spots are not drawn,
    // though they still count in the battle.
    for (std::size_t g = 0; g < groups.size() && g < side.cardColourSpots.size(); ++g) {
        engine::GameObject* spot = side.cardColourSpots[g].Get();
        if (!spot) continue;
        const auto& entries = groups[g].second;
        for (std::size_t c = 0; c < entries.size(); ++c) {
            // Each entry gets its own physical card, so three copies of one card appear as three
            // figures.
            auto copy = std::make_shared<Types::PhysicalCard>();
            copy->card = entries[c];
            copy->condition = Types::CardCondition::Mint;
            engine::GameObject* figure = physicalCardPrefab(spot);
            if (auto* view = figure->GetComponentInChildren<WorldCardHandler>(true)) view->SetCard(copy);
            auto* t = figure->transform();
            t->SetLocalScale({0.035f, 0.035f, 0.035f});
            // The local position is reset before the world position is read below, so the offset
            // starts exactly at the spot.
            t->SetLocalPosition({0, 0, 0});
            t->SetLocalRotation(engine::Quaternion::identity());
            const float step = cardSpotDistance * static_cast<float>(c);
            // The first card lies on the spot itself. The third, with c = 2, is moved by twice
            // cardSpotDistance along x and back along z, and raised by 0.01 so that overlapping
            // cards do not share a plane.
            t->SetPosition(t->position() + engine::Vector3(step, 0.005f * static_cast<float>(c), -step));
        }
    }
}

void DeckComparisonManager::SelectDeckToWin(std::int32_t pick) {
    // Only the first guess counts until OnEnable clears the flag.
    if (deckWinnerDecided) return;
    const Types::DeckBattleOutcome outcome = DeckBattleManager::ResolveCardBattle(deck1, deck2);
    deckWinnerDecided = true;
    pickFrame = engine::Time::frameCount();
    // Picks are numbered 1 and 2 but winningDeck is 0 or 1, so a pick of 2 is right when
    // winningDeck is 1.
    playerCorrect = pick == outcome.winningDeck + 1;
    if (currentState == DeckComparisonState::Tournament) {
        // The tournament gets the outcome before it is told of the selection, so the details are
        // in place when SelectedDeckToWin runs. This path marks the player's pick and reveals no
        // winner here.
        Tournament()->SetBattleOutcome(outcome, pick, playerCorrect);
        SetActive(pick == 1 ? side1.yourPick : side2.yourPick, true);
        Tournament()->SelectedDeckToWin(playerCorrect);
        return;
    }
    const bool firstWon = outcome.winningDeck == 0;
    const DeckSide& winnerSide = firstWon ? side1 : side2;
    SetActive(winnerSide.winningBanner, true);
    SetText(winnerSide.winningText, MarginWords(outcome.winningMargin));
    // The winner's values go first, since ReasonsText looks for advantages of its first argument.
    SetText(winnerSide.explanation, ReasonsText(firstWon ? deck1 : deck2, firstWon ? deck2 : deck1));
}

void DeckComparisonManager::HandleOutcomeForTournament(bool correct, const Types::DeckBattleOutcome& outcome, std::int32_t pick) {
    Tournament()->SetBattleOutcome(outcome, pick, correct);
}

void DeckComparisonManager::Update() {
    // The press that made the guess may still read as selecting in the same frame. Waiting for
    // another frame keeps it from also dismissing the result.
    if (!deckWinnerDecided || engine::Time::frameCount() == pickFrame) return;
    // Presses made while the game is paused are ignored.
    if (PauseManager* pause = pauseManager.Get(); pause && pause->paused) return;
    InputManager* input = inputManager.Get();
    if (!input || !input->IsSelecting()) return;
#ifndef CARDSHOP_RELEASE_BUILD
    if (debuggingState) {
        debuggingState = false;
        ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        return;
    }
#endif
    if (currentState == DeckComparisonState::CustomerEvent) {
        // If the customer no longer exists, the press has no effect.
        if (CustomerDialogue* customer = customerToReturnTo.Get())
            customer->StartSpecificEvent(playerCorrect ? "DeckCompareCorrect" : "DeckCompareIncorrect");
    } else {
        Tournament()->SelectedDeckToWin(playerCorrect);
    }
}

std::string DeckComparisonManager::MarginWords(std::int32_t margin) {
    // Margins up to 5, including the 0 of a tie, count as narrow, 6 to 10 as well fought, and 11
    // or more as crushing.
    if (margin <= 5) return LocalisationUtility::GetLocalisation("By a very narrow margin!");
    if (margin >= 11) return LocalisationUtility::GetLocalisation("By absolutely demolishing the opponent!");
    return LocalisationUtility::GetLocalisation("In a well-fought battle");
}

std::string DeckComparisonManager::ReasonsText(const Types::DeckValue& winner, const Types::DeckValue& loser) {
    std::string text = LocalisationUtility::GetLocalisation("By:");
    const auto reason = [&](const char* english) { text += "\n- " + LocalisationUtility::GetLocalisation(english); };
    // Compares the powers as displayed, before any adjustment.
    if (winner.power > loser.power) reason("Having a higher power");
    // SubtractColourPenalties lowers the power of the deck it is given, so it works on copies
    // here. Only its return value matters: a smaller total excess means a more even spread of
    // colours.
    Types::DeckValue w = winner, l = loser;
    if (DeckBattleManager::SubtractColourPenalties(w) < DeckBattleManager::SubtractColourPenalties(l))
        reason("Having a more diverse set of colours");
    if (winner.majorityAbility && loser.majorityAbility && winner.majorityAbility->counterableId == loser.majorityAbility->id)
        reason("Countering the other deck's ability");
    return text + "\n\n<b>" + LocalisationUtility::GetLocalisation("Continue") + "...</b>";
}
