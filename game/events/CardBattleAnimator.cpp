/*
 * Plays a card battle in one of two ways, picked by the context passed to StartBattleAnimation. In
 * the tournament context, Update lets the contestants fire cards in turn, at an interval rescaled
 * after each period, until battleDuration has passed. In any other context, Update walks the step
 * table built in the constructor, and its last step ends the battle. Both ways finish in
 * EndBattleAnimation, which stops the updates and reports to the tournament manager. They share
 * battleTimer, which measures the whole battle in the first case and the time since the previous
 * step in the second.
 */
#include "game/events/CardBattleAnimator.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/TimerUtility.h"
#include "game/events/TournamentManager.h"
#include "game/room/AudioManager.h"
#include "game/ui/BasicScaleAnimate.h"
#include "game/room/RadioMusicManager.h"
#include "game/shop/CustomerElements.h"

namespace {

void Play(const char* sound) { ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound(sound); }

void SetActive(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* o = object.Get()) o->SetActive(on);
}

// Switching on also restarts each system: Stop comes before Play so that a system still running
// from an earlier battle begins again. Empty references are skipped.
void SetSpawnersActive(const std::vector<engine::Ref<engine::ParticleSystem>>& spawns, bool on) {
    for (const auto& ref : spawns)
        if (engine::ParticleSystem* p = ref.Get()) {
            p->gameObject()->SetActive(on);
            if (on) {
                p->Stop(true);
                p->Play();
            }
        }
}

// Gives an empty reference when there is no figure or it has no CustomerElements; FireCard then
// skips the bop and still plays the card.
engine::Ref<BasicScaleAnimate> BopOf(engine::GameObject* figure) {
    if (!figure) return {};
    if (auto* elements = figure->GetComponentInChildren<CustomerElements>(true)) return elements->bopAnimation;
    return {};
}

}  // namespace

// Fills the step table: type, side (true for vadevev) and delay in seconds. Each delay counts from
// the previous step, so the third step comes about 0.5 + 1.0 + 0.2 = 1.7 seconds after the start.
// The order of plays and deaths matters, because a death hides the creature its side played last.
// Vadevev plays three creatures and loses two, while zivuruv plays two and loses both.
CardBattleAnimator::CardBattleAnimator() {
    using T = FinalBattleStepType;
    finalBattleSteps = {
        {T::ShowGrid, false, 0.5f},        {T::CreaturePlayed, true, 1.0f},  {T::CreaturePlayed, false, 0.2f},
        {T::CreaturesAttack, false, 1.1f}, {T::CreatureDies, true, 1.3f},    {T::CreaturePlayed, true, 1.4f},
        {T::CreaturesAttack, false, 1.1f}, {T::CreatureDies, false, 1.3f},   {T::CreaturePlayed, false, 1.4f},
        {T::CreaturesAttack, false, 1.1f}, {T::CreatureDies, true, 1.3f},    {T::CameraZoomOut, false, 0.1f},
        {T::CreaturePlayed, true, 1.2f},   {T::CreaturesAttack, false, 2.2f}, {T::CreatureDies, false, 2.6f},
        {T::WinningAnimation, false, 0.5f}, {T::BackToShop, false, 0.6f},
    };
}

// Looks the manager up on first use and keeps the reference; an empty reference leads to a new
// lookup on the next call.
TournamentManager* CardBattleAnimator::Tournament() {
    if (!tournamentManager) tournamentManager = ManagerUtility::GetManager<TournamentManager>();
    return tournamentManager.Get();
}

// Records both directions once, because StartBattleAnimation overwrites the transform's rotation
// and later battles could no longer read the authored one. The second is the first with a half
// turn about the y axis. This must run before a battle starts, or the stored rotations are not yet
// set.
void CardBattleAnimator::Start() {
    if (engine::ParticleSystem* end = endingParticles.Get()) {
        endParticlesRotation1 = end->transform()->rotation();
        endParticlesRotation2 = engine::Quaternion::Euler(0, 180, 0) * endParticlesRotation1;
    }
}

void CardBattleAnimator::StartBattleAnimation(CardBattleContext context, engine::GameObject* contestant1,
                                              engine::GameObject* contestant2, bool contestant1Winner,
                                              const std::string& battleMusic) {
    if (engine::ParticleSystem* end = endingParticles.Get()) {
        // The authored direction goes with a win for contestant 1, the turned one with a win for
        // contestant 2. The object stays hidden until EndBattleAnimation shows it.
        end->transform()->SetRotation(contestant1Winner ? endParticlesRotation1 : endParticlesRotation2);
        end->gameObject()->SetActive(false);
    }
    currentContext = context;
    battleTimer = 0.0f;
    animating = true;
    if (context == CardBattleContext::Tournament) {
        SetSpawnersActive(contestant1CardSpawns, true);
        SetSpawnersActive(contestant2CardSpawns, true);
        currentFrequencyTimer = 0.0f;
        currentPeriodTimer = 0.0f;
        currentFrequencyTimerMax = startingCardFrequency;
        // A period is measured in card intervals: with an interval of 0.5 seconds and a factor of
        // 4, it lasts 2 seconds.
        currentPeriodTimerMax = currentFrequencyTimerMax * frequencyLengthFactor;
    }
    ManagerUtility::GetManager<AudioManager>()->PlayGlobalSound(battleMusic);
    ManagerUtility::GetManager<RadioMusicManager>()->ToggleRadioFade(false);
    contestant1Bop = BopOf(contestant1);
    contestant2Bop = BopOf(contestant2);
    SetUpLifeCounters(contestant1Winner);
}

void CardBattleAnimator::SetUpLifeCounters(bool contestant1Winner) {
    lifePoints1Amount = lifePoints2Amount = lifeMax;
    if (engine::Text* t = lifePoints1.Get()) t->SetText(std::to_string(lifePoints1Amount));
    if (engine::Text* t = lifePoints2.Get()) t->SetText(std::to_string(lifePoints2Amount));
    // Whole-number division, so a remainder is dropped: 100 life over 8 deductions gives 12 each.
    // maxLifeDeductions must be at least 1, both for this division and for the back() calls below.
    const std::int32_t each = lifeMax / maxLifeDeductions;
    const auto schedule = [&] {
        std::vector<std::int32_t> s(static_cast<std::size_t>(maxLifeDeductions), each);
        // Moves a random part of each entry to the next one, which varies the hits while keeping
        // their sum. With entries of 50, 50, 50 and moves of 10 and 5, the result is 40, 55, 55.
        for (std::size_t i = 0; i + 1 < s.size(); ++i) {
            const std::int32_t moved = RandomUtility::Range(0, 25);
            s[i] -= moved;
            s[i + 1] += moved;
        }
        return s;
    };
    lifeToSubtract1 = schedule();
    lifeToSubtract2 = schedule();
    // Shuffling has to come before the last entries are overwritten, otherwise those fixed values
    // could land anywhere in the schedule.
    ListUtility::Shuffle(lifeToSubtract1);
    ListUtility::Shuffle(lifeToSubtract2);
    // The winner ends with life left, the loser at none.
    (contestant1Winner ? lifeToSubtract1 : lifeToSubtract2).back() = 0;
    (contestant1Winner ? lifeToSubtract2 : lifeToSubtract1).back() = 100;
    nLifeDeductions = 0;
    lifeDeductionTimer = 0.0f;
    // Spreads the deductions evenly over the battle: 20 seconds and 10 deductions would give one
    // every 2 seconds.
    lifeDeductionTimerMax = battleDuration / static_cast<float>(maxLifeDeductions);
}

void CardBattleAnimator::Update() {
    if (!animating) return;
    const float dt = engine::Time::deltaTime();
    if (currentContext == CardBattleContext::Tournament) {
        currentFrequencyTimer += dt;
        currentPeriodTimer += dt;
        battleTimer += dt;
        if (currentFrequencyTimer >= currentFrequencyTimerMax) {
            currentFrequencyTimer = 0.0f;
            FireCard();
        }
        // Checked after the ordinary card, so when both timers run out in one frame two cards are
        // fired, one for each contestant, since NextPeriod fires one too.
        if (currentPeriodTimer >= currentPeriodTimerMax) NextPeriod();
        if (battleTimer >= battleDuration) EndBattleAnimation();
        return;
    }
    battleTimer += dt;
    if (nextStepIndex < static_cast<std::int32_t>(finalBattleSteps.size()) &&
        battleTimer >= finalBattleSteps[static_cast<std::size_t>(nextStepIndex)].timeBeforeStep) {
        // Taken by value, so the step stays intact whatever happens to the table while it is
        // performed.
        const FinalBattleStep step = finalBattleSteps[static_cast<std::size_t>(nextStepIndex)];
        // Restarting from zero makes the next delay relative to this step. Any overshoot is
        // dropped, and at most one step runs per frame, so a slow frame delays the sequence but
        // never skips a step.
        battleTimer = 0.0f;
        ++nextStepIndex;
        PerformFinalBattleStep(step);
    }
}

void CardBattleAnimator::NextPeriod() {
    // A cardFrequencyDelta below 1 shortens the interval and speeds up the battle: 0.5 seconds
    // times 0.8 gives 0.4. The period is derived from the new interval, so it shrinks in the same
    // proportion.
    currentFrequencyTimerMax *= cardFrequencyDelta;
    currentPeriodTimerMax = currentFrequencyTimerMax * frequencyLengthFactor;
    currentFrequencyTimer = 0.0f;
    currentPeriodTimer = 0.0f;
    FireCard();
}

// Sets a new pace and restarts both timers, so the next card comes a full interval later. Unlike
// NextPeriod, it fires no card itself.
void CardBattleAnimator::SetCardFrequency(float seconds) {
    currentFrequencyTimerMax = seconds;
    currentPeriodTimerMax = seconds * frequencyLengthFactor;
    currentFrequencyTimer = 0.0f;
    currentPeriodTimer = 0.0f;
}

void CardBattleAnimator::FireCard() {
    // lastContestantCard in effect names the side that fires now: 1 means contestant 1, anything
    // else contestant 2. It is switched at the end of the method, which makes the sides alternate.
    const bool first = lastContestantCard == 1;
    const auto& spawns = first ? contestant1CardSpawns : contestant2CardSpawns;
    // Without spawns only the particle is left out; the bop, the count, the change of side and the
    // sound still follow.
    if (!spawns.empty()) {
        const auto& spawn = spawns[static_cast<std::size_t>(RandomUtility::Range(0, static_cast<std::int32_t>(spawns.size())))];
        if (engine::ParticleSystem* p = spawn.Get()) p->Emit(1);
    }
    if (BasicScaleAnimate* bop = (first ? contestant1Bop : contestant2Bop).Get()) bop->StartAnimation();
    ++(first ? cardsFired1 : cardsFired2);
    lastContestantCard = first ? 2 : 1;
    Play("CardBattlePlay");
}

void CardBattleAnimator::HandleLifeDeduction() {
    lifeDeductionTimer += engine::Time::deltaTime();
    // The count check keeps the index inside both schedules, which SetUpLifeCounters builds with
    // maxLifeDeductions entries.
    if (lifeDeductionTimer < lifeDeductionTimerMax || nLifeDeductions >= maxLifeDeductions) return;
    lifeDeductionTimer = 0.0f;
    const auto i = static_cast<std::size_t>(nLifeDeductions++);
    lifePoints1Amount -= lifeToSubtract1[i];
    lifePoints2Amount -= lifeToSubtract2[i];
    if (engine::Text* t = lifePoints1.Get()) t->SetText(std::to_string(lifePoints1Amount));
    if (engine::Text* t = lifePoints2.Get()) t->SetText(std::to_string(lifePoints2Amount));
}

void CardBattleAnimator::EndBattleAnimation() {
    // Cleared first, so Update does nothing more unless a new battle is started.
    animating = false;
    SetSpawnersActive(contestant1CardSpawns, false);
    SetSpawnersActive(contestant2CardSpawns, false);
    if (engine::ParticleSystem* end = endingParticles.Get()) {
        end->gameObject()->SetActive(true);
        end->Stop(true);
        end->Play();
    }
    Play("CardBattleEnd");
    ManagerUtility::GetManager<RadioMusicManager>()->ToggleRadioFade(true);
    for (const auto* life : {&lifePoints1, &lifePoints2})
        if (engine::Text* t = life->Get())
            if (engine::GameObject* parent = t->gameObject()->parent()) parent->SetActive(false);
    TournamentManager* tournament = Tournament();
    tournament->FinishBattleAnimation();
    // Only a tournament battle leads on to another round; the stepped battle stops after reporting
    // that it has finished.
    if (currentContext == CardBattleContext::Tournament) tournament->SetUpForNextRound();
}

void CardBattleAnimator::PerformFinalBattleStep(const FinalBattleStep& step) {
    const std::size_t side = step.vadevevMove ? 0 : 1;
    // The attack lambda copies this one into a timer that fires after the method has returned.
    // That works because it reaches members through this and captures no local variable; using a
    // local such as side or step in here would leave a dangling reference.
    const auto elements = [&](std::size_t s) -> FinalBattleCreatureElements* {
        return s < finalBattleCreatureElements.size() ? &finalBattleCreatureElements[s] : nullptr;
    };
    auto& creatures = step.vadevevMove ? vadevevCreatures : zivuruvCreatures;
    auto& nextIndex = step.vadevevMove ? nextVadevevCreatureIndex : nextZivuruvCreatureIndex;
    // The next index points one past the creature played last, hence the minus one: after two
    // plays it is 2 and the creature at index 1 is current. Before the first play, or once the
    // index has run past the list, the result is null.
    const auto current = [&](bool first) -> engine::GameObject* {
        const auto& list = first ? vadevevCreatures : zivuruvCreatures;
        const std::int32_t index = (first ? nextVadevevCreatureIndex : nextZivuruvCreatureIndex) - 1;
        return index >= 0 && index < static_cast<std::int32_t>(list.size()) ? list[static_cast<std::size_t>(index)].Get() : nullptr;
    };
    switch (step.stepType) {
        case FinalBattleStepType::ShowGrid:
            SetActive(battleGrid, true);
            Play("BattleGridToggle");
            break;
        case FinalBattleStepType::CreaturePlayed:
            if (nextIndex < static_cast<std::int32_t>(creatures.size()))
                SetActive(creatures[static_cast<std::size_t>(nextIndex)], true);
            // Advances even when the list has run out, so current() then gives null instead of an
            // earlier creature.
            ++nextIndex;
            if (auto* e = elements(side)) {
                SetActive(e->creatureSpriteRenderer, true);
                SetActive(e->creatureAppearAnimate, true);
            }
            Play("BattleMonsterSpawn");
            break;
        // Both sides attack whatever the step's side flag says: index 0 at once and index 1 after
        // 0.05 seconds.
        case FinalBattleStepType::CreaturesAttack: {
            const auto attack = [this, elements](std::size_t s) {
                if (auto* e = elements(s)) SetActive(e->creatureAttackAnimate, true);
                Play("BattleMonsterAttack");
                if (engine::ParticleSystem* p = attackParticles.Get()) p->Emit(30);
            };
            attack(0);
            // The delayed call may outlive this component. The attack lambda holds a raw this, so
            // the reference has to be tested before it is called.
            const engine::Ref<CardBattleAnimator> self(this);
            TimerUtility::AddTimer(0.05f, [self, attack] {
                if (self) attack(1);
            });
            break;
        }
        case FinalBattleStepType::CreatureDies:
            // The index stays as it is, so the side's next play brings in the following creature.
            if (engine::GameObject* c = current(step.vadevevMove)) c->SetActive(false);
            if (auto* e = elements(side))
                if (engine::ParticleSystem* p = e->creatureDeathParticles.Get()) p->Emit(50);
            Play("BattleMonsterDeath");
            break;
        // Shows nothing and only adds its own delay, so BackToShop comes 0.5 + 0.6 = 1.1 seconds
        // after the last death.
        case FinalBattleStepType::WinningAnimation:
            break;
        case FinalBattleStepType::BackToShop:
            // Hides whichever creature each side played last; for one that has already died this
            // changes nothing.
            if (engine::GameObject* c = current(true)) c->SetActive(false);
            if (engine::GameObject* c = current(false)) c->SetActive(false);
            Play("BattleGridToggle");
            SetActive(battleGrid, false);
            EndBattleAnimation();
            for (auto& e : finalBattleCreatureElements) SetActive(e.creatureSpriteRenderer, false);
            animating = false;
            break;
        case FinalBattleStepType::CameraZoomOut:
            SetActive(finalBattleZoomOut, true);
            SetActive(backgroundFadeOut, false);
            break;
    }
}
