/*
 * Decides at the scheduled hour whether today has a rush hour, then brings in the extra buyers and
 * runs the timed sound and particle effects. CheckIfRushHourStarting compares today with
 * nextDayForRushHour, and a start is followed by drawing the next day from the reputation
 * bracket's chance. rushHourOccurring marks the rush hour and rushHourEffectsActive its effects,
 * so a pause can clear the second while the first remembers to bring them back. Update counts the
 * time down and then ends both.
 */
#include "game/shop/RushHourManager.h"

#include <cmath>
#include <stdexcept>

#include "engine/core/Time.h"
#include "engine/math/Decimal.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Text.h"
#include "game/core/BalanceUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/DaySchedule.h"
#include "game/core/RandomUtility.h"
#include "game/core/ShopDay.h"
#include "game/core/ToTextUtilities.h"
#include "game/room/AudioManager.h"
#include "game/room/RodedoveManager.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerElements.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/ReputationManager.h"

namespace {

std::int32_t Today() { return ShopDay::Current().currentTurn; }

}  // namespace

float RushHourManager::CheckedBracketChance(float chance, const std::string& bracketName) {
    // Written as a negated range test so that NaN, which fails both comparisons, is refused too.
    if (!(chance > 0.0f && chance <= 1.0f))
        throw std::invalid_argument("Reputation bracket '" + bracketName + "' has rush-hour chance " + std::to_string(chance) +
                                    "; it must be above 0 and at most 1");
    return chance;
}

void RushHourManager::Start() {
    rushedCustomers.clear();
}

void RushHourManager::Update() {
    // The countdown stands still while the effects are off: switched off after 6 of the 15
    // seconds, they have 9 left when they return. The initial lowest() value keeps it from running
    // before the first rush hour.
    if (currentRushHourTimer < 0.0f || !rushHourEffectsActive) return;
    currentRushHourTimer -= engine::Time::deltaTime();
    if (currentRushHourTimer <= 0.0f) {
        rushHourEffectsActive = false;
        DisableRushHourEffects();
        rushHourOccurring = false;
    }
}

void RushHourManager::SetRushHourEffectsActive(bool value) {
    rushHourEffectsActive = value;
    if (value) EnableRushHourEffects();
    else DisableRushHourEffects();
}

void RushHourManager::ToggleRushHourEffectsForState(bool toggle) {
    // rushHourOccurring stays set while the effects are off, so true resumes a paused rush hour
    // and does nothing when none is under way.
    if (rushHourOccurring) SetRushHourEffectsActive(toggle);
}

void RushHourManager::AddPotentialRushHour() {
    const auto hour = static_cast<float>(BalanceUtility::GetIntegerValue("rushHourTime"));
    DaySchedule::Current().SlotInEventToDay(DaySchedule::DayEventType::PotentialRushHour, hour, hour, 0.25f);
}

void RushHourManager::CheckIfRushHourStarting() {
    if (IsRushHourStarting()) {
        StartRushHour();
        DetermineNextRushHourDay();
    } else {
        DontStartRushHour();
    }
}

bool RushHourManager::IsRushHourStarting() const { return Today() >= nextDayForRushHour; }

void RushHourManager::StartRushHour() {
    // Read when first needed: the balance tables are the shop scene's, and managers built without
    // them never start a rush hour.
    nRushHourCustomers = BalanceUtility::GetIntegerValue("nRushHourCustomers");
    const float now = ShopDay::Current().GetCurrentTime();
    auto* customers = ManagerUtility::GetManager<CustomerManager>();
    DaySchedule* schedule = &DaySchedule::Current();
    // A buyer whom AddNpcToVisit turns down gets no entry event, so fewer than nRushHourCustomers
    // may come. The others get a window from 0.01 to 0.5 after the current time, which keeps their
    // events ahead of the clock.
    for (std::int32_t i = 0; i < nRushHourCustomers; ++i)
        if (customers->AddNpcToVisit(CustomerManager::Behaviour::BuyCard, Today()))
            schedule->SlotInEventToDay(DaySchedule::DayEventType::CustomerEntering, now + 0.01f, now + 0.5f, 0.05f);
    ManagerUtility::GetManager<RodedoveManager>()->RushHourNotification(true);
    rushHourOccurring = true;
    rushHourEffectsActive = true;
    EnableRushHourEffects();
    currentRushHourTimer = rushHourMaxTimer;
    ManagerUtility::GetManager<AudioManager>()->PlaySoundGlobally("RushHourStart", 0.0f);
}

void RushHourManager::DontStartRushHour() { ManagerUtility::GetManager<RodedoveManager>()->RushHourNotification(false); }

void RushHourManager::DetermineNextRushHourDay() {
    // The bracket data hold chances above 0 (the scene data refuse 0), so 1 / c is finite.
    const float chance = GetRushHourChance();
    // A chance of 0.3 gives n = 3, and since Range leaves out its upper end, the draw is 1 to 3
    // days from today; 0.25 gives n = 4 and 2 to 4 days. The integer n / 2 rounds down.
    const auto n = static_cast<std::int32_t>(std::floor(1.0f / chance));
    nextDayForRushHour = Today() + RandomUtility::Range(n / 2, n + 1);
}

float RushHourManager::GetRushHourChance() const {
    const ReputationManager::ReputationBracket* bracket = ManagerUtility::GetManager<ReputationManager>()->GetCurrentBracket();
    return bracket ? bracket->rushHourChance : 0.0f;
}

void RushHourManager::SetNextRushHourSoon() { nextDayForRushHour = Today() + RandomUtility::Range(1, 4); }

void RushHourManager::UpdateRushHourChance() {
    // The chance is a fraction, so 0.25 is handed on as 25.
    if (engine::Text* label = rushHourChanceUi.Get())
        label->SetText(ToTextUtilities::GetPercentage(engine::Decimal::FromFloat(GetRushHourChance() * 100.0f)));
}

void RushHourManager::EnableRushHourEffects() {
    ManagerUtility::GetManager<AudioManager>()->PlaySoundGlobally("Stampede", 0.0f);
    if (engine::ParticleSystem* fire = zeridodaFireParticles.Get())
        if (!ManagerUtility::GetManager<ZeridodaHumanManager>()->humanZeridodaActive) fire->Play();
}

void RushHourManager::DisableRushHourEffects() {
    ManagerUtility::GetManager<AudioManager>()->StopGlobalSound("Stampede");
    if (engine::ParticleSystem* fire = zeridodaFireParticles.Get()) fire->Stop();
    // Stops the foot dust of the figures still running, passing over empty references. They stay
    // in the list, as they take themselves out of it.
    for (const auto& customer : rushedCustomers)
        if (const CustomerAnimation* animation = customer.Get())
            if (const CustomerElements* elements = animation->customerElements.Get())
                if (engine::ParticleSystem* dust = elements->footDust.Get()) dust->Stop();
}
