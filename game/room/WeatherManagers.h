#pragma once
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "game/core/EnumHelper.h"

namespace engine {
class GameObject;
class Image;
class Material;
class MeshRenderer;
class Renderer;
class Sprite;
class Texture;
}  // namespace engine
class RadioMusicManager;
class WeekManager;

// The day's weather (clear or rain, by the month's chance of rain) and its dress of the room and
// the shop front: the sky in the windows, the evening's sky and street, the rain, its sound and
// the radio's dip under it. It also draws the window curtains open and closed with the door.
class WeatherManagers : public engine::Component {
public:
    enum class WeatherType : std::int32_t { Clear = 0, Rainy = 1 };

    static constexpr float closedWindowCurtainFactor = 0.05f;
    static constexpr float openWindowCurtainFactor = 0.2f;

    // The day sky: its material (shared by every window pane that shows the sky) takes the
    // weather's picture.
    engine::Ref<engine::MeshRenderer> daySkybox;
    std::shared_ptr<engine::Texture> clearDayImage, rainyDayImage;
    engine::Ref<engine::Image> shopExteriorSunset, shopExteriorNight, skySunset, skyNight;
    std::shared_ptr<engine::Sprite> shopExteriorSunsetClear, shopExteriorSunsetRainy;
    engine::Color shopExteriorSunsetClearColour = engine::Color::white();
    engine::Color shopExteriorSunsetRainyColour = engine::Color::white();
    std::shared_ptr<engine::Sprite> shopExteriorNightClear, shopExteriorNightRainy, skySunsetClear, skySunsetRainy,
        skyNightClear, skyNightRainy;
    engine::Ref<engine::Component> shopExteriorRainSpawner;
    engine::Ref<WeekManager> weekManager;
    engine::Ref<RadioMusicManager> radioMusicManager;
    std::vector<engine::Ref<engine::GameObject>> rainParticles;
    std::vector<engine::Ref<engine::Renderer>> curtainObjects;
    engine::AnimationCurve curtainFactorAnimation = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.2f, 1.0f);
    std::vector<std::shared_ptr<engine::Material>> curtainMaterials;
    float curtainAnimationTimer = FLT_MAX;
    float curtainAnimationTimerMax = 0.0f;
    float previousWindowCurtainFactor = 1.0f;
    float goalWindowCurtainFactor = 1.0f;
    WeatherType currentWeather = WeatherType::Clear;
    std::string curtainMinMaxName = "_Opening";

    void Awake() override;
    void Update() override;

    // Clear when forced (the first day shown after the scene starts), else rain by the month's
    // chance. The forced call is the game's start: the curtains are checked there.
    void SetUpWeatherForDay(std::int32_t day, bool forceClearWeather);
    // A day's draw (0..1) against its month's chance of rain.
    static WeatherType WeatherForDraw(float draw, float chanceOfRain);
    void SetWeather(WeatherType type);
    // The next weather, wrapping (developer use).
    void ChangeWeatherState();
    void ToggleWindowsOpen(bool open);
    // The curtains' opening now, as their first material says.
    float CurrentCurtainFactor() const;
};

GAME_ENUM_COUNT(WeatherManagers::WeatherType, 2);
