#include "game/market/TwitterPriceEventHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/ui/UIElementAnimate.h"

namespace MwButtons {

using Category = Types::GlobalEventCategory;

namespace {
void SetText(engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}
void Show(engine::GameObject* object, bool show) {
    if (object) object->SetActive(show);
}
void Show(engine::Component* part, bool show) {
    if (part) part->gameObject()->SetActive(show);
}

// The set's symbol: the first character of its name, which may take several bytes.
std::string FirstCharacter(const std::string& text) {
    if (text.empty()) return {};
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    return text.substr(0, std::min(length, text.size()));
}

std::string DeckName(std::int32_t abilityId) {
    switch (abilityId) {
        case 0: return LocalisationUtility::GetLocalisation("Brainy");
        case 1: return LocalisationUtility::GetLocalisation("Brauny");
        case 2: return LocalisationUtility::GetLocalisation("Beautiful");
        default: return {};
    }
}
}  // namespace

void TwitterPriceEventHandler::ShowHolder(engine::Component* part, bool show) {
    if (!part) return;
    engine::GameObject* holder = part->gameObject()->parent();
    (holder ? holder : part->gameObject())->SetActive(show);
}

void TwitterPriceEventHandler::SetEventToRender(const std::shared_ptr<Types::GlobalEvent>& event) {
    eventToRender = event;
    if (event && event->seen) OpenElement();
    else CloseElement();
}

void TwitterPriceEventHandler::SetupElement(std::int32_t day, const std::shared_ptr<Types::GlobalEvent>& event) {
    SetEventToRender(event);
    const std::int32_t daysLeft = event->turnNumber - day;
    SetText(timeLeftText.Get(), std::to_string(daysLeft) + " " + ToTextUtilities::GetTurnUnit(daysLeft != 1));
    ShowHolder(polarityArrow.Get(), false);
    ShowHolder(setOrAbilityCircle.Get(), false);

    if (const auto* prices = ManagerUtility::FindManager<ChangeCardPriceManager>())
        for (const auto& account : prices->accountMapping)
            if (account.category == event->account) {
                if (auto* image = accountImage.Get()) image->sprite = account.accountImage;
                SetText(accountTitle.Get(), account.LocalisedTitle());
                break;
            }

    switch (event->category) {
        case Category::TrendingCards:
            EnableAndRenderEventText(*event);
            Show(tournamentEventTextsParent.Get(), false);
            break;
        case Category::PriceChanges:
            EnableAndRenderEventText(*event);
            RenderAndColourArrowsAndDays(*event);
            // Sets, then abilities, then colours: the last that applies is what shows.
            if (!event->setsAffected.empty()) ShowIcon(false, nullptr, FirstCharacter(event->setsAffected.front()->LocalisedName()));
            if (!event->cardAbilitiesAffected.empty())
                ShowIcon(false, CardLibraryManager::GetAbilitySprite(event->cardAbilitiesAffected.front()->id), "");
            if (!event->cardColoursAffected.empty()) {
                const auto colour = event->cardColoursAffected.front();
                ShowIcon(true, nullptr, "");
                if (auto* circle = setOrAbilityCircle.Get())
                    circle->color = ToTextUtilities::GetCardColourTextColour(colour, colour != Types::CardColour::Black);
            }
            break;
        case Category::ProTournament:
            Show(eventText.Get(), false);
            Show(tournamentEventTextsParent.Get(), true);
            SetText(accountTitle.Get(), LocalisationUtility::GetLocalisation("www.quillodds.bet"));  // the betting account
            if (event->proTournamentDecks.size() >= 2) {
                SetContestantInfo(tournamentCompetitorOneText.Get(), bookiesPickOne.Get(), *event->proTournamentDecks[0]);
                SetContestantInfo(tournamentCompetitorTwoText.Get(), bookiesPickTwo.Get(), *event->proTournamentDecks[1]);
            }
            break;
        case Category::BanList:
            EnableAndRenderEventText(*event);
            RenderAndColourArrowsAndDays(*event);
            break;
        case Category::ShopTournamentCreated:
        case Category::ShopTournamentFinished: {
            const bool created = event->category == Category::ShopTournamentCreated;
            SetText(accountTitle.Get(), created ? LocalisationUtility::GetLocalisation("Card Shop Tournament Announced")
                                                : LocalisationUtility::GetLocalisation("Tournament Winner Revealed"));
            ShowHolder(accountImage.Get(), false);
            Show(eventText.Get(), true);
            SetText(eventText.Get(), created ? LocalisationUtility::GetLocalisation("Tournament-legal Sets temporarily rise in price.")
                                             : LocalisationUtility::GetLocalisation("Cards from winning deck increase in value."));
            Show(tournamentEventTextsParent.Get(), false);
            break;
        }
        case Category::DominoEvent:
            EnableAndRenderEventText(*event);
            RenderAndColourArrowsAndDays(*event);
            if (!event->cardAbilitiesAffected.empty())
                ShowIcon(false, CardLibraryManager::GetAbilitySprite(event->cardAbilitiesAffected.front()->id), "");
            break;
    }
}

void TwitterPriceEventHandler::ShowIcon(bool bareCircle, const std::shared_ptr<engine::Sprite>& image,
                                        const std::string& letter) {
    ShowHolder(setOrAbilityCircle.Get(), true);
    if (auto* icon = setOrAbilityImage.Get()) {
        icon->sprite = image;
        icon->gameObject()->SetActive(!bareCircle && image != nullptr);
    }
    SetText(setLetterText.Get(), letter);
}

void TwitterPriceEventHandler::EnableAndRenderEventText(const Types::GlobalEvent& event) {
    Show(eventText.Get(), true);
    SetText(eventText.Get(), event.eventText);
}

void TwitterPriceEventHandler::RenderAndColourArrowsAndDays(const Types::GlobalEvent& event) {
    const bool negative = event.IsNegativeEvent();
    const engine::Color colour = negative ? ToTextUtilities::GetNegativeColour() : ToTextUtilities::GetPositiveColour();
    if (auto* arrow = polarityArrow.Get()) {
        engine::GameObject* holder = arrow->gameObject()->parent();
        if (!holder) holder = arrow->gameObject();
        // Down: the arrow's holder turned half a turn about the screen axis.
        holder->transform()->SetLocalEulerAngles({0.0f, 0.0f, negative ? 180.0f : 0.0f});
        arrow->color = colour;
        holder->SetActive(true);
    }
    if (auto* circle = setOrAbilityCircle.Get()) circle->color = colour;
    if (auto* days = timeLeftText.Get()) days->color = colour;
}

void TwitterPriceEventHandler::SetContestantInfo(engine::Text* text, engine::GameObject* pickMarker,
                                                 const Types::ProTournamentDeck& deck) {
    Show(pickMarker, deck.bookiesPick);
    const std::string deckName = deck.deckAbility ? DeckName(deck.deckAbility->id) : std::string();
    SetText(text, deckName + " " + LocalisationUtility::GetLocalisation("Deck") + "\n" + std::to_string(deck.power) + " " +
                      LocalisationUtility::GetLocalisation("Power"));
}

void TwitterPriceEventHandler::StopVuzHatchAnimation() {
    if (auto* wobble = vuzHatchRotate.Get()) {
        wobble->ResetState();
        wobble->SetPaused(true);
    }
    Show(animatedHand.Get(), false);
    canBeSelected = false;
}

void TwitterPriceEventHandler::CloseElement() {
    if (auto* wobble = vuzHatchRotate.Get()) {
        wobble->offsetTime = true;
        wobble->timeOffsetAmount = RandomUtility::Range(0.0f, 0.5f);
        wobble->SetPaused(false);
        wobble->StartAnimation();
    }
    RestartOpenings(false, true);
}

void TwitterPriceEventHandler::OpenElement() {
    StopVuzHatchAnimation();
    RestartOpenings(true, false);
}

void TwitterPriceEventHandler::StartOpenElementAnimations() {
    StopVuzHatchAnimation();
    RestartOpenings(false, false);
}

void TwitterPriceEventHandler::RestartOpenings(bool backwards, bool paused) {
    for (const auto& ref : twitterAnimations)
        if (auto* a = ref.Get()) {
            a->ResetState();
            if (backwards) a->StartReverseAnimation();
            else a->StartAnimation();
            a->SetPaused(paused);
        }
}

void TwitterPriceEventHandler::HandleSelection() {
    if (!eventToRender || eventToRender->seen) return;
    eventToRender->seen = true;
    StartOpenElementAnimations();
    if (auto* prices = ManagerUtility::FindManager<ChangeCardPriceManager>()) prices->SetNSeenEvents(prices->NSeenEvents() + 1);
}

void TwitterPriceEventHandler::EnableFirstDayTip() {
    Show(firstDayTipParent.Get(), true);
    std::string tip = LocalisationUtility::GetLocalisation("You should buy {colour} coloured cards! They will increase in price soon");
    if (eventToRender && !eventToRender->cardColoursAffected.empty())
        tip = ToTextUtilities::ReplaceAll(tip, "{colour}",
                                          LocalisationUtility::EnumToLocalisedString(eventToRender->cardColoursAffected.front()));
    SetText(firstDayTipText.Get(), tip);
}

}  // namespace MwButtons
