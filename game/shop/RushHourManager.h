#pragma once
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class CustomerAnimation;
namespace engine {
class ParticleSystem;
class Text;
}  // namespace engine

// The day's rush hours: a wave of extra buyers at one fixed hour of some days, with fifteen
// seconds of stampede, the bird on fire and faster customers. The UI state machine switches the
// effects off while a screen stops the clock.
class RushHourManager : public engine::Component {
public:
    static constexpr float rushHourMaxTimer = 15.0f;

    // First day on which a rush hour may happen.
    std::int32_t nextDayForRushHour = 6;
    std::int32_t nRushHourCustomers = 0;
    bool rushHourOccurring = false;
    // While set, customers walk faster and their frames run faster.
    bool rushHourEffectsActive = false;
    float currentRushHourTimer = std::numeric_limits<float>::lowest();
    // The figures now running; the customers' animations register and leave themselves.
    std::vector<engine::Ref<CustomerAnimation>> rushedCustomers;
    engine::Ref<engine::Text> rushHourChanceUi;
    engine::Ref<engine::ParticleSystem> zeridodaFireParticles;

    // A bracket's chance as the data give it, refused unless it lies in (0, 1]: the next rush-hour
    // day is drawn over 1 / chance days, which has no value for 0.
    static float CheckedBracketChance(float chance, const std::string& bracketName);

    void Start() override;
    void Update() override;

    std::int32_t NextDayForRushHour() const { return nextDayForRushHour; }
    void SetNextDayForRushHour(std::int32_t day) { nextDayForRushHour = day; }
    bool RushHourEffectsActive() const { return rushHourEffectsActive; }
    void SetRushHourEffectsActive(bool value);

    void ToggleRushHourEffectsForState(bool toggle);
    // Plans today's possible rush hour into the day's schedule.
    void AddPotentialRushHour();
    // The possible rush hour has come due: start it, or let the bird say there is none today.
    void CheckIfRushHourStarting();
    bool IsRushHourStarting() const;
    void StartRushHour();
    void DontStartRushHour();
    // The next rush-hour day, from the current bracket's chance.
    void DetermineNextRushHourDay();
    // The current reputation bracket's chance of a rush hour (0..1).
    float GetRushHourChance() const;
    // The next rush-hour day comes 1 to 3 days from today.
    void SetNextRushHourSoon();
    // The rush-hour chance display follows the reputation bracket.
    void UpdateRushHourChance();
    void EnableRushHourEffects();
    void DisableRushHourEffects();
};
