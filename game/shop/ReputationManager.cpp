/*
 * Holds the shop's reputation, finds the bracket it falls in and shows changes on a progress bar.
 * SetReputation updates value and display at once, while AddReputation and SubtractReputation
 * change the value immediately and let AnimateRepParticles bring the bar after it, one point per
 * timer. That animation reads repLeftToIncrease, maxRepToIncrease and reputationBeforeChange, so a
 * change has to set them before the first step. Initialize checks the brackets that the lookups
 * rely on.
 */
#include "game/shop/ReputationManager.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/AchievementUtility.h"
#include "game/core/BalanceUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/shop/RushHourManager.h"
#include "game/core/TimerUtility.h"
#include "game/events/GoalManager.h"
#include "game/core/DaySummary.h"
#include "game/room/AudioManager.h"
#include "game/room/BeachSceneManager.h"
#include "game/shop/RankingManager.h"
#include "game/ui/UIElementAnimate.h"

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool value) {
    if (engine::GameObject* go = object.Get()) go->SetActive(value);
}

void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

void PlayForward(const engine::Ref<UIElementAnimate>& animation) {
    if (UIElementAnimate* a = animation.Get()) {
        a->ResetState();
        a->StartAnimation();
    }
}

void Emit(const engine::Ref<engine::GameObject>& holder, int count) {
    if (engine::GameObject* go = holder.Get())
        if (auto* particles = go->GetComponent<engine::ParticleSystem>()) particles->Emit(count);
}

void EnableRushHourCollider(const engine::Ref<engine::BoxCollider2D>& collider, bool value) {
    if (engine::BoxCollider2D* c = collider.Get()) c->SetEnabled(value);
}

void RushHourChance() {
    if (RushHourManager* rush = ManagerUtility::FindManager<RushHourManager>()) rush->UpdateRushHourChance();
}
}  // namespace

std::string ReputationManager::ReputationBracket::LocalisedBracketName() const {
    return LocalisationUtility::GetLocalisation(bracketName);
}

// Values other than 0 and 1 all give 6, so 3 requests per two days count the same as 2.
std::int32_t ReputationManager::ReputationBracket::GetBonusBountiesPerWeek() const {
    if (bonusRequestsPerTwoDays == 0) return 0;
    if (bonusRequestsPerTwoDays == 1) return 3;
    return 6;
}

void ReputationManager::CheckBrackets(const std::vector<ReputationBracket>& brackets) {
    // Names must be unique because AnimateRepParticles detects a bracket change by comparing
    // names; two brackets sharing one would hide the change.
    std::set<std::string> names;
    for (const auto& b : brackets)
        if (!names.insert(b.bracketName).second)
            throw std::invalid_argument("Two reputation brackets are named '" + b.bracketName + "'");
    const auto has = [&brackets](auto test) { return std::any_of(brackets.begin(), brackets.end(), test); };
    if (!has([](const ReputationBracket& b) { return b.minRep == static_cast<float>(minReputation); }))
        throw std::invalid_argument("No reputation bracket starts at 0");
    if (!has([](const ReputationBracket& b) { return b.maxRep == static_cast<float>(maxReputation); }))
        throw std::invalid_argument("No reputation bracket ends at 100");
    // The two limits are covered by the tests above; the whole values between them must each lie
    // in exactly one bracket. Upper ends are exclusive, so 0-20 next to 20-50 is right and 20
    // belongs to the second, while 0-20 next to 21-50 leaves a gap at 20.
    for (std::int32_t r = minReputation + 1; r < maxReputation; ++r) {
        const float rep = static_cast<float>(r);
        const auto holding = std::count_if(brackets.begin(), brackets.end(),
                                           [rep](const ReputationBracket& b) { return b.minRep <= rep && rep < b.maxRep; });
        if (holding == 0) throw std::invalid_argument("The reputation brackets leave a gap at " + std::to_string(r));
        if (holding > 1) throw std::invalid_argument("The reputation brackets overlap at " + std::to_string(r));
    }
}

void ReputationManager::Initialize() {
    CheckBrackets(reputationBrackets);
    cardsSoldUIManager = &DaySummary::Current();
    audioManager = ManagerUtility::GetManager<AudioManager>();
    const auto& keys = deltaFadeCurve.keys();
    // The fade lasts until the time of the curve's last key. The timer starts 0.1 short of that,
    // and UpdateReputationUI sets it back to 0 to run the fade again.
    deltaFadeTimerMax = keys.empty() ? 0.0f : keys.back().time;
    deltaFadeTimer = deltaFadeTimerMax - 0.1f;
}

// Dividing as Decimal keeps the fraction: 45 gives 0.45, where integer division would give 0.
engine::Decimal ReputationManager::GetReputationFactor() const { return engine::Decimal(reputation) / engine::Decimal(100); }

const ReputationManager::ReputationBracket* ReputationManager::GetBracketForRep(float rep) const {
    for (const auto& b : reputationBrackets) {
        // The limits are matched by a bracket's own end, the rest by a range that excludes maxRep.
        // Without the first case a reputation of 100 would find nothing, since 100 < 100 fails for
        // the bracket that ends there. Once CheckBrackets has passed, every whole reputation finds
        // a bracket.
        if (rep >= static_cast<float>(maxReputation) ? b.maxRep == static_cast<float>(maxReputation)
            : rep <= static_cast<float>(minReputation) ? b.minRep == static_cast<float>(minReputation)
                                                       : b.minRep <= rep && rep < b.maxRep)
            return &b;
    }
    return nullptr;
}

void ReputationManager::SetStartingReputation() { SetReputation(BalanceUtility::GetIntegerValue("startingReputation")); }

void ReputationManager::ShowBracketName() {
    const engine::GameObject* holder = reputationUiGo.Get();
    engine::Text* label = holder ? holder->GetComponentInChildren<engine::Text>(true) : nullptr;
    const auto* bracket = GetCurrentBracket();
    if (label && bracket) label->SetText(bracket->LocalisedBracketName());
}

void ReputationManager::RefreshBonusTexts() {
    const auto* bracket = GetCurrentBracket();
    if (!bracket) return;
    SetText(bonusCustomers, std::to_string(bracket->bonusCustomers));
    SetText(bonusRequests, std::to_string(bracket->GetBonusBountiesPerWeek()));
}

// Sets the value without animation, and without telling the goals, the day's summary or the
// ranking. The value is clamped first because the calls after it read it.
void ReputationManager::SetReputation(std::int32_t amount) {
    reputation = std::clamp(amount, minReputation, maxReputation);
    ShowBracketName();
    RefreshBonusTexts();
    RushHourChance();
    SetBarLength(reputation);
}

// The value is capped but the full amount is passed on: 95 plus 10 stays at 100, while the goal,
// the summary and the rank are credited with 10. The bonus texts and the rush hour chance are not
// refreshed here; ChangeRepBracketUi does that if the gain leads into another bracket.
void ReputationManager::AddReputation(std::int32_t amount) {
    reputationBeforeChange = reputation;
    reputation += amount;
    if (reputation > maxReputation) {
        reputation = maxReputation;
        AchievementUtility::CompleteAchievement(AchievementUtility::AchievementCondition::MaxReputation);
    }
    // Both start at the full change: repLeftToIncrease counts towards 0 step by step, and
    // maxRepToIncrease keeps the size and the sign.
    repLeftToIncrease = maxRepToIncrease = amount;
    AnimateRepParticles(true);
    ManagerUtility::GetManager<GoalManager>()->ProgressTowardsGoal(engine::Decimal(amount), GoalManager::GoalType::Reputation);
    if (DaySummary* summary = cardsSoldUIManager.Get()) summary->AddReputationGained(amount);
    PlayForward(reputationBoostGreenAnimation);
    ManagerUtility::GetManager<BeachSceneManager>()->RepGained(amount);
    ManagerUtility::GetManager<RankingManager>()->AddToRank(RankingManager::RankingMeasureType::ReputationGained,
                                                            engine::Decimal(amount));
}

void ReputationManager::SubtractReputation(std::int32_t amount, bool playSfx) {
    if (amount == 0) return;
    // The sign of the argument does not matter: 5 and -5 both take away 5.
    const std::int32_t d = std::abs(amount);
    reputationBeforeChange = reputation;
    reputation = std::max(minReputation, reputation - d);
    RefreshBonusTexts();
    RushHourChance();
    PlayForward(reputationLossRedAnimation);
    // The negative sign is what tells AnimateRepParticles that this is a loss.
    repLeftToIncrease = maxRepToIncrease = -d;
    AnimateRepParticles(playSfx);
}

void ReputationManager::SetBarLength(std::int32_t rep) {
    const auto* bracket = GetBracketForRep(static_cast<float>(rep));
    engine::RectTransform* bar = progressBar.Get();
    const engine::RectTransform* full = progressBarMaxSize.Get();
    if (!bracket || !bar || !full) return;
    const float span = bracket->maxRep - bracket->minRep;
    // The bar shows progress within the bracket, not within the whole range: in a bracket from 20
    // to 50, a reputation of 35 fills half of it. A bracket without width counts as full, which
    // avoids dividing by zero.
    const float share = span > 0.0f ? std::clamp((static_cast<float>(rep) - bracket->minRep) / span, 0.0f, 1.0f) : 1.0f;
    bar->SetSizeDelta({share * full->size().x, bar->sizeDelta().y});
}

void ReputationManager::UpdateReputationUI() {
    ShowBracketName();
    deltaFadeTimer = 0.0f;
    SetActive(repBlip, true);
    if (const engine::GameObject* blip = repBlip.Get())
        if (auto* animation = blip->GetComponent<UIElementAnimate>()) {
            animation->ResetState();
            animation->StartAnimation();
        }
}

void ReputationManager::ShowUpdatedRushHourChance() {
    RushHourChance();
    RefreshBonusTexts();
}

void ReputationManager::ChangeRepBracketUi() {
    UpdateReputationUI();
    ShowUpdatedRushHourChance();
    SetActive(repInfoParent, true);
    // Counted from the moment the box opens, which is itself 0.5 s after the last animation step.
    After(5.0f, [](ReputationManager& r) { SetActive(r.progressBarParent, false); });
    After(5.0f, [](ReputationManager& r) { SetActive(r.repInfoParent, false); });
}

void ReputationManager::PlaySound(const std::string& name, float pitch) {
    if (AudioManager* audio = audioManager.Get()) audio->PlayGlobalSound(name, pitch);
}

// Every wait of the animation is a delayed action that holds the manager by a reference that reads
// as dead once the scene is gone.
void ReputationManager::After(float seconds, void (*step)(ReputationManager&)) {
    // The step is a plain function pointer, so lambdas passed here cannot capture anything. Waits
    // that need playSfx therefore set their own timer in AnimateRepParticles.
    engine::Ref<ReputationManager> self(this);
    TimerUtility::AddTimer(seconds, [self, step] {
        if (ReputationManager* manager = self.Get()) step(*manager);
    });
}

// Does one step per call and schedules itself again until the count is used up. A gain from 40 to
// 43 moves the bar to 41, 42 and 43; a loss from 43 to 40 moves it to 42, 41 and 40.
void ReputationManager::AnimateRepParticles(bool playSfx) {
    // Adding 0 ends here, before the bar is shown or the collider is switched off.
    if (maxRepToIncrease == 0) return;
    EnableRushHourCollider(rushHourCollider, false);
    SetActive(progressBarParent, true);
    // Read before the count changes below, so it is true on the step that uses up the final point;
    // a change of 1 has just this step.
    const bool last = std::abs(repLeftToIncrease) == 1;
    const bool gain = maxRepToIncrease >= 1;
    if (gain) {
        --repLeftToIncrease;
        // A gain of 3 emits 5, 5 and then 30 particles.
        Emit(repParticles, last ? maxRepToIncrease * 10 : 5);
        if (playSfx) PlaySound("repIncrease");
        // At a limit the bar goes straight to the final value, because the amount may be larger
        // than the real gain. After 95 plus 10, counting back from 100 would put the first step at
        // 91, below where the bar stood.
        SetBarLength(reputation == minReputation || reputation == maxReputation ? reputation : reputation - repLeftToIncrease);
        if (!last) {
            // The steps slow down towards the end: about 0.28 s with 2 points left and 0.56 s with
            // 1. The count cannot be 0 here, since the last step does not get this far.
            const float wait = 1.0f / static_cast<float>(std::abs(repLeftToIncrease)) / 1.8f;
            engine::Ref<ReputationManager> self(this);
            TimerUtility::AddTimer(wait, [self, playSfx] {
                if (ReputationManager* manager = self.Get()) manager->AnimateRepParticles(playSfx);
            });
            return;
        }
    } else {
        if (playSfx) PlaySound("RepImpact", RandomUtility::Range(1.2f, 1.5f));
        ++repLeftToIncrease;
        SetBarLength(reputation + std::abs(repLeftToIncrease));
        if (!last) {
            engine::Ref<ReputationManager> self(this);
            TimerUtility::AddTimer(0.6f, [self, playSfx] {
                if (ReputationManager* manager = self.Get()) manager->AnimateRepParticles(playSfx);
            });
            return;
        }
    }
    // The last step: a bracket change shows the bracket box. The value before the change is the
    // one recorded when the change began.
    const auto* now = GetBracketForRep(static_cast<float>(reputation));
    const auto* before = GetBracketForRep(static_cast<float>(reputationBeforeChange));
    // A value without a bracket counts as an empty name. The comparison covers the whole change,
    // so passing through several brackets still opens the box once.
    const std::string nowName = now ? now->bracketName : std::string();
    const std::string beforeName = before ? before->bracketName : std::string();
    if (nowName != beforeName) {
        After(0.5f, [](ReputationManager& r) { r.ChangeRepBracketUi(); });
        if (gain) {
            if (playSfx) After(0.5f, [](ReputationManager& r) { r.PlaySound("RepRelease"); });
            // Done at once and only for a gain, whereas the box and its sound wait half a second.
            if (RushHourManager* rush = ManagerUtility::FindManager<RushHourManager>()) rush->SetNextRushHourSoon();
        } else if (playSfx) {
            After(0.5f, [](ReputationManager& r) { r.PlaySound("LoseRep"); });
        }
    } else {
        // Without a bracket change nothing else hides the bar, so it is done here.
        After(3.0f, [](ReputationManager& r) { SetActive(r.progressBarParent, false); });
    }
    // Zero marks the animation as finished; a further call would return at its first test.
    repLeftToIncrease = maxRepToIncrease = 0;
    SetBarLength(reputation);
    // Ends the block that the first step put on the collider, 4.5 s after the last step.
    After(4.5f, [](ReputationManager& r) { EnableRushHourCollider(r.rushHourCollider, true); });
}
