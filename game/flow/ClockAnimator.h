#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Transform;
class Text;
}  // namespace engine

// Draws the game clock on the wall clock's hands and as a short time text on the phone.
class ClockAnimator : public engine::Component {
public:
    // The game clock: hour (with its fraction), minute and second, each advanced separately.
    class DayCycle {
    public:
        static constexpr float m_hourInSeconds = 3600.0f;
        static constexpr float m_minuteInSeconds = 60.0f;

        float Hours() const { return m_hours; }
        float Minutes() const { return m_minutes; }
        float Seconds() const { return m_seconds; }
        // Setters wrap into range and clamp.
        void SetHours(float v) { m_hours = Wrap(v, 24.0f); }
        void SetMinutes(float v) { m_minutes = Wrap(v, 60.0f); }
        void SetSeconds(float v) { m_seconds = Wrap(v, 60.0f); }
        void AddSeconds(float d);
        void AddMinutes(float m) { AddSeconds(m * m_minuteInSeconds); }
        void AddHours(float h) { AddSeconds(h * m_hourInSeconds); }

    private:
        static float Wrap(float x, float length);
        float m_hours = 7.0f;
        float m_minutes = 5.0f;
        float m_seconds = 23.0f;
    };

    static constexpr float hoursToDegrees = 30.0f;
    static constexpr float minutesToDegrees = 6.0f;
    static constexpr float secondsToDegrees = 6.0f;

    engine::Ref<engine::Transform> hours;
    engine::Ref<engine::Transform> minutes;
    // Hands turn smoothly about the vertical axis and the phone shows the time; otherwise the
    // hands step about z to whole hours and minutes and the phone is left alone.
    bool analog = true;
    float hourHandOffsetDegrees = 0.0f;
    float minuteHandOffsetDegrees = 0.0f;
    float timeAmplifier = 20.0f;
    DayCycle m_customTime;
    engine::Ref<engine::Text> phoneTime;

    // Advances the clock by timeAmplifier × amount game seconds and redraws the face.
    void IncrementGameTime(float amount);
    // The phone's time: the whole hour, then the minutes down to a multiple of ten ("9:30",
    // "7:00").
    std::string TimeText() const;

private:
    void Redraw();
};
