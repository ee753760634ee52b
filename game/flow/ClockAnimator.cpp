/*
 * Advances a day clock faster than the time it is given and turns its hands to match.
 * IncrementGameTime scales the amount, moves the clock and redraws at once; changing m_customTime
 * directly leaves the face as it was until the next increment.
 */
#include "game/flow/ClockAnimator.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/ui/Text.h"

// The floor also brings negative values into range: -1 with length 24 becomes 23. Rounding can
// still yield length itself, which the clamp allows.
float ClockAnimator::DayCycle::Wrap(float x, float length) {
    const float wrapped = x - std::floor(x / length) * length;
    return std::clamp(wrapped, 0.0f, length);
}

void ClockAnimator::DayCycle::AddSeconds(float d) {
    // Each hand gets the full step in its own unit: 20 seconds add a third of a minute and 1/180
    // of an hour.
    m_hours = Wrap(m_hours + d / m_hourInSeconds, 24.0f);
    m_minutes = Wrap(m_minutes + d / m_minuteInSeconds, 60.0f);
    m_seconds = Wrap(m_seconds + d, 60.0f);
}

void ClockAnimator::IncrementGameTime(float amount) {
    m_customTime.AddSeconds(timeAmplifier * amount);
    Redraw();
}

std::string ClockAnimator::TimeText() const {
    const int hour = static_cast<int>(std::floor(m_customTime.Hours()));
    int tens = static_cast<int>(std::floor(m_customTime.Minutes() / 10.0f)) * 10;
    // Minutes may come out of Wrap as exactly 60, which would read as "7:60".
    if (tens == 60) tens = 0;
    return std::to_string(hour) + ":" + std::to_string(tens) + (tens == 0 ? "0" : "");
}

void ClockAnimator::Redraw() {
    const float h = m_customTime.Hours();
    const float m = m_customTime.Minutes();
    engine::Transform* hourHand = hours.Get();
    engine::Transform* minuteHand = minutes.Get();
    if (analog) {
        if (hourHand) hourHand->SetLocalRotation(engine::Quaternion::Euler(0.0f, h * hoursToDegrees + hourHandOffsetDegrees, 0.0f));
        if (minuteHand)
            minuteHand->SetLocalRotation(engine::Quaternion::Euler(0.0f, m * minutesToDegrees + minuteHandOffsetDegrees, 0.0f));
        if (auto* text = phoneTime.Get()) text->SetText(TimeText());
        return;
    }
    // Stepped hands: whole hours and minutes, halves to the even one.
    if (hourHand) hourHand->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -hoursToDegrees * engine::Mathf::Round(h)));
    if (minuteHand) minuteHand->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f, -minutesToDegrees * engine::Mathf::Round(m)));
}
