// The battle banner, the support-type popup, the opponent's announcement, the arena modifier
// and the trophy bars of the card table.
#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/islandtrip/BattlingCardElements.h"
#include "game/room/CardImageHandler.h"
#include "game/room/WorldObjectAnimate.h"
#include "island/CardBattleManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameSounds.h"
#include "island/CardGameTimers.h"
#include "island/CardGameUiManager.h"
#include "island/CardTableParts.h"

namespace CardGameIsland {

using namespace TableParts;
using SupportType = CardBattleManager::CardBattleSupportType;

namespace {

// The picture of an ability; none where the catalogue has no pictures (a test's).
std::shared_ptr<engine::Sprite> AbilityPicture(const std::shared_ptr<Types::CardAbility>& ability) {
    // An empty abilitySprites fails even id 0, since 0 >= 0, so the caller gets a null sprite
    // instead of an out-of-range lookup. Callers assign the result as it comes, so a null replaces
    // the earlier picture.
    if (!ability || ability->id < 0 || static_cast<std::size_t>(ability->id) >= CardLibraryManager::abilitySprites.size())
        return nullptr;
    return CardLibraryManager::GetAbilitySprite(ability->id);
}

// Two missing abilities do not count as the same: a null on either side gives false.
// FillSupportPopup relies on this when it compares a creature or card without an ability with the
// arena's.
bool SameAbility(const std::shared_ptr<Types::CardAbility>& a, const std::shared_ptr<Types::CardAbility>& b) {
    return a && b && a->id == b->id;
}

void ShowOnly(const engine::Ref<engine::GameObject>& object, bool show) { Show(object, show); }

}  // namespace

// ---- The battle banner ----

void CardGameUiManager::UpdateBattleInfoContainer(bool toggle, bool newBattleStarted) {
    // Hiding touches nothing but the parent. What the last battle left in the views stays there
    // until the next call with toggle true puts it back to its start.
    Show(battleInfoDisplayParent, toggle);
    if (!toggle) return;
    ShowObjectOf(playerUiElements.battlingCardElements, true);
    ShowObjectOf(opponentUiElements.battlingCardElements, true);
    Show(battleDrawElements, false);
    Show(battleDrawCardsParent, false);
    // This reset has to run before the stickers are set below. Those are set only where a value
    // differs from the printed one, and nothing there takes an old sticker off.
    for (bool player : {true, false}) {
        for (const auto& view : {Side(player).battlingCardElements, Side(player).battlingCardElementsFinalAnimation})
            if (BattlingCardElements* v = view.Get()) v->ResetElements();
        ShowObjectOf(Side(player).battlingCardElementsFinalAnimation, false);
    }
    if (BattlingCardElements* winner = battleWinnerElements.Get()) {
        winner->ResetElements();
        if (engine::GameObject* parent = winner->gameObject()->parent()) parent->SetActive(false);
    }
    for (const auto& loser : {battleLoserElementsPlayer, battleLoserElementsOpponent})
        if (BattlingCardElements* v = loser.Get()) {
            engine::GameObject* holder = v->gameObject();
            // The loser's panel is the object three parents above its view, while the winner's is
            // the direct parent. The depth must match the scene: with fewer ancestors holder ends
            // as null and nothing is hidden.
            for (int i = 0; holder && i < 3; ++i) holder = holder->parent();
            if (holder) holder->SetActive(false);
        }

    const auto& mine = cardBattleManager->PlayerBattleState();
    const auto& theirs = cardBattleManager->OpponentBattleState();
    for (bool player : {true, false}) {
        auto& side = Side(player);
        const auto& state = player ? mine : theirs;
        // A side without a creature is passed over, because the sticker tests below read
        // state.creature->card.
        if (!state.creature) continue;
        if (CardImageHandler* face = side.battleCard.Get()) face->SetPhysicalCard(state.creature);
        const auto ability = state.GetCurrentAbility();
        const std::int32_t power = state.GetCurrentPower(*cardGameManager);
        if (BattlingCardElements* stickers = side.battlingCardElements.Get()) {
            // Stickers mark a departure from the printed card. A creature printed with power 3
            // that now has 5 gets a sticker of 5; at 3 it gets none. The banner's own icon and
            // number below are written in both cases.
            if (ability && !SameAbility(ability, state.creature->card->ability)) stickers->SetAbility(ability->id);
            if (power != state.creature->card->power) stickers->SetPower(power);
        }
        if (engine::Image* icon = side.battleBannerAbilityIcon.Get()) icon->sprite = AbilityPicture(ability);
        SetText(side.battleBannerPowerAmount, std::to_string(power));
    }

    // Who leads, taken once for this update; the markers show it in turn.
    const std::int32_t playerAdvantage = mine.GetCurrentAdvantage(theirs, *cardGameManager);
    const std::int32_t opponentAdvantage = theirs.GetCurrentAdvantage(mine, *cardGameManager);
    const auto mineAbility = mine.GetCurrentAbility();
    const auto theirAbility = theirs.GetCurrentAbility();
    // Strict comparisons on both sides mean that a tie lights neither marker; the same holds for
    // power below.
    const bool playerWinning = playerAdvantage > opponentAdvantage;
    const bool opponentWinning = opponentAdvantage > playerAdvantage;
    // An ability leads when its counterableId names the other side's ability. If either side has
    // no ability, both flags are false.
    const bool playerAbilityWinning = mineAbility && theirAbility && mineAbility->counterableId == theirAbility->id;
    const bool opponentAbilityWinning = mineAbility && theirAbility && theirAbility->counterableId == mineAbility->id;
    const std::int32_t minePower = mine.GetCurrentPower(*cardGameManager);
    const std::int32_t theirPower = theirs.GetCurrentPower(*cardGameManager);
    const bool playerPowerWinning = minePower > theirPower;
    const bool opponentPowerWinning = theirPower > minePower;

    const auto& p = playerUiElements;
    const auto& o = opponentUiElements;
    // Holds the two markers of one comparison together with the result reached now. The timers
    // below work on copies of it, so a battle state that changes before they fire does not alter
    // what they show.
    struct Pair {
        ObjectRef playerMarker, opponentMarker;
        bool playerFlag, opponentFlag;
    };
    const Pair ability{p.battleBannerAbilityWinningIndicator, o.battleBannerAbilityWinningIndicator,
                       playerAbilityWinning, opponentAbilityWinning};
    const Pair power{p.battleBannerPowerWinningIndicator, o.battleBannerPowerWinningIndicator, playerPowerWinning,
                     opponentPowerWinning};
    const Pair overall{p.battleWinningIndicator, o.battleWinningIndicator, playerWinning, opponentWinning};

    // A new battle starts with the six markers dark, then settles ability at 0.5 s, power at 1.0 s
    // and the overall lead at 1.5 s.
    if (newBattleStarted) {
        for (const Pair* pair : {&ability, &power, &overall}) {
            ShowOnly(pair->playerMarker, false);
            ShowOnly(pair->opponentMarker, false);
        }
        float at = 0.5f;
        for (const Pair* pair : {&ability, &power, &overall}) {
            // The pair is copied into the timer. The pointer refers to a local of this call, which
            // is gone by the time the timer fires.
            AfterSeconds(this, at, [this, pair = *pair] {
                ToggleWinningIndicator(pair.playerMarker, pair.playerFlag);
                ToggleWinningIndicator(pair.opponentMarker, pair.opponentFlag);
            });
            at += 0.5f;
        }
        return;
    }
    // A later change refreshes, in turn, only the markers whose lead changed.
    float t = 0.5f;
    // Compares the wanted result with what is on screen, so no earlier lead has to be stored. A
    // tie whose two markers are already hidden counts as unchanged.
    const auto differs = [](const Pair& pair) {
        return Shown(pair.playerMarker) != pair.playerFlag || Shown(pair.opponentMarker) != pair.opponentFlag;
    };
    // Both markers go dark at once and take their new state after the delay. Unlike
    // ToggleWinningIndicator, this does not restart the marker's animation. The inner capture
    // copies pair, which is only a reference here.
    const auto refresh = [this](const Pair& pair, float after) {
        ShowOnly(pair.playerMarker, false);
        ShowOnly(pair.opponentMarker, false);
        AfterSeconds(this, after, [pair] {
            ShowOnly(pair.playerMarker, pair.playerFlag);
            ShowOnly(pair.opponentMarker, pair.opponentFlag);
        });
    };
    // Only the comparisons that changed take up a time slot. If all three changed they settle at
    // 0.5, 1.0 and 1.5 s; if only power and overall did, at 0.5 and 1.0 s; overall alone waits 0.5
    // s.
    if (differs(ability)) {
        refresh(ability, 0.5f);
        t = 1.0f;
    }
    if (differs(power)) {
        refresh(power, t);
        t += 0.5f;
    }
    if (differs(overall)) refresh(overall, t);
}

// The animation restarts a moment after the marker is switched on, not in the same call. The timer
// keeps its own copy of the reference and resolves it only when it fires.
void CardGameUiManager::ToggleWinningIndicator(const ObjectRef& indicator, bool winning) {
    if (!winning) {
        Show(indicator, false);
        return;
    }
    Show(indicator, true);
    AfterSeconds(this, 0.01f, [indicator] { RestartAnimation(indicator.Get()); });
}

// ---- The support-type popup and the opponent's announcement ----

void CardGameUiManager::FillSupportPopup(const CardRef& card) {
    if (!card || !card->card) return;
    Show(selectSupportTypeParent, true);
    // The power comes from the manager and not from the card's printed value, so the label and the
    // sticker below show the same figure.
    const std::int32_t power = cardGameManager->GetCardPower(*card->card);
    SetText(selectSupportPowerText, Filled(LocalisationUtility::GetLocalisation("+{powerAmount} Power"), "powerAmount", std::to_string(power)));
    if (BattlingCardElements* view = supportPopupElements.Get()) {
        view->ResetElements();
        view->SetCard(card, BattlingCardElements::kNoOverride, BattlingCardElements::kNoOverride);
        if (cardGameManager->CardPowerModified(*card->card)) view->SetPower(power);
    }
    const auto picture = AbilityPicture(card->card->ability);
    // Both icons get the same picture because the note decides further down which of the two is
    // visible.
    if (engine::Image* icon = supportAbilityWithModIcon.Get()) icon->sprite = picture;
    if (engine::Image* icon = selectSupportAbilityIcon.Get()) icon->sprite = picture;

    // Taking the support's ability moves the arena's bonus when one of the two abilities is the
    // arena's: the note says by how much.
    const auto creatureAbility = cardBattleManager->PlayerBattleState().GetCurrentAbility();
    const auto& modifier = cardGameManager->currentModifierAbility;
    const std::int32_t a = cardGameManager->currentModifierAmount;
    bool note = false;
    std::string text;
    // With equal abilities nothing moves, so there is no note. That test also keeps gains and
    // loses from both being true, as each would then match the modifier and so the other.
    if (modifier && !SameAbility(card->card->ability, creatureAbility)) {
        const bool gains = SameAbility(card->card->ability, modifier);
        const bool loses = SameAbility(creatureAbility, modifier);
        note = gains || loses;
        // Losing the arena's ability turns the sign round. With an amount of 2, a support that
        // brings the ability reads +2 and one that replaces it reads -2; with an amount of -2,
        // replacing it reads +2.
        const bool plus = gains ? a > 0 : a < 0;
        // The sign is part of the chosen phrase, so the number goes in without its own. An amount
        // of 0 gets no phrase, though the note's icon is still the one shown.
        if (note && a != 0)
            text = Filled(plus ? LocalisationUtility::GetLocalisation("(+{powerAmount} Power)") : LocalisationUtility::GetLocalisation("(-{powerAmount} Power)"), "powerAmount",
                          std::to_string(std::abs(a)));
    }
    ShowObjectOf(supportAbilityWithModIcon, note);
    ShowObjectOf(supportAbilityWithModText, note);
    ShowObjectOf(selectSupportAbilityIcon, !note);
    if (note) SetText(supportAbilityWithModText, text);
}

void CardGameUiManager::ShowOpponentSpeechBubble(const CardBattleSupport& support) {
    auto& side = opponentUiElements;
    if (UIElementAnimate* bubble = side.supportSpeechBubbleParent.Get()) {
        bubble->gameObject()->SetActive(true);
        bubble->ResetState();
        bubble->StartAnimation();
    }
    if (CardImageHandler* face = side.supportSpeechBubbleCard.Get()) face->SetPhysicalCard(support.cardToUse);
    // Any support type other than TakeAbility is announced as added power. The icon and the power
    // label exclude each other.
    const bool ability = support.supportType == SupportType::TakeAbility;
    ShowObjectOf(side.supportSpeechBubbleAbility, ability);
    if (engine::Image* icon = side.supportSpeechBubbleAbility.Get(); icon && ability && support.cardToUse)
        icon->sprite = AbilityPicture(support.cardToUse->card->ability);
    ShowObjectOf(side.supportSpeechBubblePower, !ability);
    if (!ability && support.cardToUse)
        SetText(side.supportSpeechBubblePower, "+" + std::to_string(cardGameManager->GetCardPower(*support.cardToUse->card)));
}

// ---- The arena modifier ----

void CardGameUiManager::HideBattleModifier() { Show(modifierParent, false); }

// Both sides' drop areas are painted alike, since the modifier belongs to the arena. A null
// ability is the way back to the neutral look, and it hides the sign as well.
void CardGameUiManager::SetBattleModifier(const AbilityRef& ability, std::int32_t amount) {
    const auto paint = [this](const std::shared_ptr<engine::Sprite>& sprite) {
        for (bool player : {true, false})
            if (engine::SpriteRenderer* area = Side(player).creatureDropArea.Get()) area->sprite = sprite;
    };
    if (!ability) {
        Show(modifierParent, false);
        paint(neutralAreaSprite);
        return;
    }
    Show(modifierParent, true);
    if (engine::SpriteRenderer* icon = modifierAbilityIcon.Get()) icon->sprite = AbilityPicture(ability);
    // The case numbers are ability ids and must keep in step with the catalogue. An id outside 0
    // to 2 leaves the areas with the sprite they already have.
    switch (ability->id) {
        case 2:
            paint(beautyAreaSprite);
            break;
        case 1:
            paint(brawnAreaSprite);
            break;
        case 0:
            paint(brainsAreaSprite);
            break;
        default:
            break;
    }
    // std::to_string brings its own minus but no plus: 2 reads "+2", -2 reads "-2" and 0 stays
    // "0".
    SetText(modifierText, (amount > 0 ? "+" : "") + std::to_string(amount));
}

void CardGameUiManager::AnimateBattleModifierSign() {
    CardGameSounds::Play("DecorationSpawn");
    if (WorldObjectAnimate* sign = modifierUpdateAnimation.Get()) {
        sign->ResetAnimation();
        sign->StartForwardAnimation();
    }
}

// ---- Trophy bars ----

void CardGameUiManager::CardGamePlayerUiElements::Intialize() {
    // The layout is measured once, before UpdateTrophyBar first changes it. Measuring again after
    // the bar had shrunk would take the short width as the full one. The text's starting place
    // marks the full end of its path.
    if (initialized) return;
    initialized = true;
    if (const engine::RectTransform* bar = trophyBar.Get()) trophyBarMaxWidth = bar->sizeDelta().x;
    if (const engine::RectTransform* text = trophyTextPosition.Get()) trophyTextMax = text->transform()->localPosition();
    if (const engine::RectTransform* text = trophyTextMinPosition.Get())
        trophyTextMin = text->transform()->localPosition();
}

void CardGameUiManager::CardGamePlayerUiElements::UpdateTrophyBar(std::int32_t trophyValue) {
    const std::int32_t score = CardGameManager::scoreToWin;
    // Checked before anything on the bar changes, because the score is the divisor below.
    if (score < 1)
        throw std::invalid_argument("The island battle's score to win must be at least 1, not " + std::to_string(score));
    if (engine::RectTransform* text = trophyTextPosition.Get())
        if (auto* label = text->gameObject()->GetComponentInChildren<engine::Text>(true))
            label->SetText(std::to_string(trophyValue));
    // Only the bar and the text's position are clamped; the label shows the real count. With a
    // score to win of 10, 4 trophies give 0.4, and 12 give a full bar labelled 12. Were the empty
    // and full widths 20 and 220, 0.4 would make the bar 100 wide.
    const float p = std::clamp(static_cast<float>(trophyValue) / static_cast<float>(score), 0.0f, 1.0f);
    if (engine::RectTransform* bar = trophyBar.Get())
        bar->SetSizeDelta({kEmptyBarWidth + (trophyBarMaxWidth - kEmptyBarWidth) * p, bar->sizeDelta().y});
    if (engine::RectTransform* text = trophyTextPosition.Get()) {
        engine::Vector3 at = text->transform()->localPosition();
        // Only x moves between the two measured ends; y and z keep their present values.
        at.x = trophyTextMin.x + (trophyTextMax.x - trophyTextMin.x) * p;
        text->transform()->SetLocalPosition(at);
    }
}

// Sets the count without an animation. Current count and target are made equal, so Step has
// nothing left to count. Intialize must come first, as the bar needs the measured widths.
void CardGameUiManager::CardGamePlayerUiElements::SetTrophies(std::int32_t trophyValue) {
    Intialize();
    UpdateTrophyBar(trophyValue);
    currentTrophies = trophyValue;
    trophiesAnimatingTowards = trophyValue;
}

void CardGameUiManager::CardGamePlayerUiElements::AnimateDeltaTrophies(CardGameUiManager& owner,
                                                                       std::int32_t deltaAmount,
                                                                       std::int32_t totalTrophies) {
    Show(trophyDelta, true);
    SetTextUnder(trophyDelta, Filled("+{0}", "0", std::to_string(deltaAmount)));
    // The record lives in its table: a step that finds the table gone finds nothing to do.
    AfterSeconds(&owner, 1.0f, [this, deltaAmount, totalTrophies] {
        trophiesAnimatedSoFar = 0;
        // totalTrophies must be the count before this gain: 3 trophies and a gain of 2 aim at 5. A
        // total that already held the gain would send the bar to 7.
        trophiesAnimatingTowards = totalTrophies + deltaAmount;
    });
    AfterSeconds(&owner, 3.0f, [this] { Show(trophyDelta, false); });
}

void CardGameUiManager::CardGamePlayerUiElements::Step(float deltaTime) {
    // Counts upwards only. A target below the current count does nothing here; going down takes
    // SetTrophies.
    if (currentTrophies >= trophiesAnimatingTowards) return;
    trophyAnimationTimer += deltaTime;
    if (trophyAnimationTimer < kCountStepSeconds) return;
    // The timer drops to zero and does not carry the remainder over, so one call adds at most one
    // trophy, however long the frame was.
    trophyAnimationTimer = 0.0f;
    ++currentTrophies;
    ++trophiesAnimatedSoFar;
    // The pitch climbs with each trophy of the same gain: 1.1 for the first, 1.2 for the second,
    // 1.5 for the fifth. AnimateDeltaTrophies sets the counter back when the next gain begins.
    CardGameSounds::Play("CoinsShort", 1.0f + static_cast<float>(trophiesAnimatedSoFar) / 10.0f);
    UpdateTrophyBar(currentTrophies);
}

void CardGameUiManager::UpdateTrophyUi(bool player, std::int32_t deltaTrophies) {
    // Reads the trophies at the moment of the call, so it has to run before the gain is added to
    // the state.
    Side(player).AnimateDeltaTrophies(*this, deltaTrophies, cardGameManager->GetState(player).trophies);
}

void CardGameUiManager::ResetTrophyUi() {
    playerUiElements.SetTrophies(0);
    opponentUiElements.SetTrophies(0);
}

}  // namespace CardGameIsland
