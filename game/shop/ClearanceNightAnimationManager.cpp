/*
 * Plays out a clearance sale whose results are already settled. SetupClearanceNight must come
 * before StartAnimating, as it loads the cards and the number of money items owed. Update then
 * releases cards at the pace of a curve, each card leads to one SpawnMoney call, and the last of
 * these calls ends the night. The totals kept here only feed the counters on screen;
 * ClearanceSaleManager changes the real balance and reputation.
 */
#include "game/shop/ClearanceNightAnimationManager.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/ToTextUtilities.h"
#include "game/room/AudioManager.h"
#include "game/room/CardImageHandler.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/ui/UIElementAnimate.h"

namespace {
void Play(const char* sound) {
    if (AudioManager* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound(sound);
}

void Show(const engine::Ref<engine::Text>& text, bool on) {
    if (engine::Text* t = text.Get()) t->gameObject()->SetActive(on);
}

void Restart(const engine::Ref<UIElementAnimate>& animation) {
    if (UIElementAnimate* a = animation.Get()) a->StartAnimation();
}
}  // namespace

engine::Vector3 ClearanceNightAnimationManager::RandomSpawnPoint() const {
    // Each axis is drawn separately, so with 100 the points fill a cube from -100 to 100 around
    // the spawn parent's origin.
    const float m = maxRandomSpawnPoint;
    return {RandomUtility::Range(-m, m), RandomUtility::Range(-m, m), RandomUtility::Range(-m, m)};
}

void ClearanceNightAnimationManager::SetupClearanceNight() {
    Play("ClearanceCrowdAmbience");
    cardsToSpawn.clear();
    // Works on a copy, so taking cards out below leaves the handed-over list intact. Without a
    // handover the night simply has no cards.
    if (const auto& handed = SceneCommunicatorUtility::cardsForClearanceSale) cardsToSpawn = *handed;
    // The end of the night hangs on this count and not on cardsToSpawn, which is already empty
    // while the last card is still in flight.
    nMoneyToSpawn = static_cast<std::int32_t>(cardsToSpawn.size());
    Show(moneyCount, false);
    Show(repCount, false);
}

void ClearanceNightAnimationManager::StartAnimating() {
    Play("ClearanceSaleMusic");
    frequencyTimer = 0.0f;
    spawnTimer = 0.0f;
    clearanceNightStarted = true;
    // No money item would ever arrive to end a night without cards: it ends at once.
    if (nMoneyToSpawn <= 0) FinishAnimation();
}

void ClearanceNightAnimationManager::Update() {
    if (!clearanceNightStarted || cardsToSpawn.empty()) return;
    const float dt = engine::Time::deltaTime();
    frequencyTimer += dt;
    spawnTimer += dt;
    // With the default constant of 0.2 and frames of 0.15, the first frame reaches 0.15 and
    // nothing happens; the second reaches 0.30 and a card leaves. The timer restarts at zero, not
    // at the 0.10 left over, so one frame releases at most one card.
    if (spawnFrequencyCurve.Evaluate(frequencyTimer) < spawnTimer) {
        spawnTimer = 0.0f;
        SpawnCard();
    }
}

void ClearanceNightAnimationManager::SpawnCard() {
    if (cardsToSpawn.empty()) return;
    // ClearanceSaleManager hands the cards over cheapest first, so taking from the back sends out
    // the dearest first.
    const auto card = cardsToSpawn.back();
    cardsToSpawn.pop_back();
    engine::GameObject* copy = cardPrefab ? cardPrefab(cardSpawn.Get()) : nullptr;
    if (!copy) {
        SpawnMoney();  // a scene without the card's template still pays out
        return;
    }
    copy->transform()->SetLocalPosition(RandomSpawnPoint());
    copy->transform()->SetLocalScale(engine::Vector3::one());
    if (auto* image = copy->GetComponentInChildren<CardImageHandler>(true)) {
        image->SetPhysicalCard(card);
        image->transform()->SetLocalEulerAngles({0, 0, RandomUtility::Range(-360.0f, 360.0f)});
    }
    if (auto* flight = copy->GetComponentInChildren<UIElementAnimate>(true)) {
        // The listener is in place before the flight starts, and holds a reference because the
        // manager may be gone when the flight ends. A card without a flight pays at once below;
        // otherwise nMoneyToSpawn would not reach zero and the night would not finish.
        const engine::Ref<ClearanceNightAnimationManager> self(this);
        flight->onAnimationFinished.AddListener([self] {
            if (ClearanceNightAnimationManager* night = self.Get()) night->SpawnMoney();
        });
        flight->StartAnimation();
    } else {
        SpawnMoney();
    }
    Play("CardAppear2");
}

void ClearanceNightAnimationManager::SpawnMoney() {
    if (engine::GameObject* copy = moneyPrefab ? moneyPrefab(moneySpawn.Get()) : nullptr) {
        copy->transform()->SetLocalPosition(RandomSpawnPoint());
        copy->transform()->SetLocalScale(engine::Vector3::one() * 3.94f);
        if (auto* animation = copy->GetComponentInChildren<UIElementAnimate>(true)) animation->StartAnimation();
    }
    currentMoney += ClearanceSaleManager::moneyPerCard;
    currentRep += ClearanceSaleManager::repPerCard;
    Show(moneyCount, true);
    Show(repCount, true);
    RenderRepAndMoney();
    --nMoneyToSpawn;
    if (nMoneyToSpawn <= 0) FinishAnimation();
}

void ClearanceNightAnimationManager::FinishAnimation() {
    Restart(exitCircleAnimation);
    if (AudioManager* audio = ManagerUtility::FindManager<AudioManager>()) audio->StopGlobalSound("ClearanceSaleMusic");
    Play("Whistle");
}

void ClearanceNightAnimationManager::RenderRepAndMoney() {
    engine::Decimal shown = currentMoney;
    // Lifts a small amount for display only: 0.40 shows as 1, while 0 stays 0 and currentMoney is
    // unchanged.
    if (shown > engine::Decimal(0) && shown < engine::Decimal(1)) shown = engine::Decimal(1);
    if (engine::Text* money = moneyCount.Get())
        money->SetText("+" + ToTextUtilities::GetMoneyToString(shown, true, false) +
                       LocalisationUtility::GetLocalisation("Dollarydoos", true) + "!");
    const int wholeRep = static_cast<int>(std::trunc(currentRep));
    if (engine::Text* rep = repCount.Get())
        rep->SetText(ToTextUtilities::ReplaceAll("+{0}", "{0}", std::to_string(wholeRep)) +
                     LocalisationUtility::GetLocalisation("Rep", true) + "!");
    Restart(gainMoneyAnimation);
    Play("CoinsShort");
    // Detects a whole point just gained by looking back one step of 0.5. A total of 1.0 compares 1
    // with 0 and plays the effects; 1.5 compares 1 with 1 and does not. The step has to match the
    // reputation a card adds.
    if (wholeRep > static_cast<int>(std::trunc(currentRep - 0.5f))) {
        Play("PlaceCardForSale");
        Restart(gainRepAnimation);
        if (engine::ParticleSystem* particles = repParticles.Get()) particles->Emit(10);
    }
}
