/*
 * Picks clear or rainy weather for a day and applies it to textures, sprites, particles, sound and
 * radio in one pass. Curtain movement is separate: a toggle records a start and a goal and rewinds
 * a timer, and Update then blends between them until the curve's last key. Awake must run first,
 * as it collects the curtain materials and the curve's length that both paths rely on.
 */
#include "game/room/WeatherManagers.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Vector4.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/EnumHelper.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/core/WeekManager.h"
#include "game/room/AudioManager.h"
#include "game/room/RadioMusicManager.h"

namespace {

void Show(engine::Image* image, const std::shared_ptr<engine::Sprite>& sprite) {
    if (image) image->sprite = sprite;
}

}  // namespace

void WeatherManagers::Awake() {
    curtainMaterials.clear();
    // Unset curtain references are skipped, so this list can be shorter than curtainObjects.
    for (const auto& curtain : curtainObjects)
        if (engine::Renderer* renderer = curtain.Get()) curtainMaterials.push_back(renderer->material());
    curtainAnimationTimerMax = curtainFactorAnimation.LastKeyTime();
    if (!weekManager) weekManager = ManagerUtility::FindManager<WeekManager>();
    if (!radioMusicManager) radioMusicManager = ManagerUtility::FindManager<RadioMusicManager>();
}

void WeatherManagers::SetUpWeatherForDay(std::int32_t day, bool forceClearWeather) {
    if (forceClearWeather) {
        // The list is filled in Awake, so a forced call before that throws as well.
        if (curtainMaterials.empty())
            throw std::invalid_argument("The weather of '" + gameObject()->name() +
                                        "' has no window curtains to open and close with the door");
        SetWeather(WeatherType::Clear);
        return;
    }
    // Looks again if Awake found no manager. With none at all the chance is 0, and the day is
    // clear.
    WeekManager* week = weekManager ? weekManager.Get() : ManagerUtility::FindManager<WeekManager>();
    const float chance = week ? week->GetMonth(day).chanceOfRain : 0.0f;
    SetWeather(WeatherForDraw(RandomUtility::Range(0.0f, 1.0f), chance));
}

// The comparison is strict, so a chance of 0 gives no rain even for a draw of 0. With a chance of
// 0.3, a draw of 0.25 rains and a draw of 0.3 does not.
WeatherManagers::WeatherType WeatherManagers::WeatherForDraw(float draw, float chanceOfRain) {
    // The draw can be exactly 1: a month that always rains rains every day.
    return draw < chanceOfRain || chanceOfRain >= 1.0f ? WeatherType::Rainy : WeatherType::Clear;
}

// Each part is set for both weathers, so switching back needs no separate clean-up. Parts whose
// references are unset are skipped.
void WeatherManagers::SetWeather(WeatherType type) {
    const bool rainy = type == WeatherType::Rainy;
    if (engine::MeshRenderer* sky = daySkybox.Get()) {
        // The shared material comes first, so that one change reaches the panes using it; the
        // renderer's own is the fallback.
        const auto& material = sky->sharedMaterial() ? sky->sharedMaterial() : sky->material();
        material->SetMainTexture(rainy ? rainyDayImage : clearDayImage);
    }
    const engine::Color sunsetTint = rainy ? shopExteriorSunsetRainyColour : shopExteriorSunsetClearColour;
    if (engine::Image* front = shopExteriorSunset.Get()) {
        front->sprite = rainy ? shopExteriorSunsetRainy : shopExteriorSunsetClear;
        front->color = sunsetTint;
    }
    Show(shopExteriorNight.Get(), rainy ? shopExteriorNightRainy : shopExteriorNightClear);
    if (engine::Image* sky = skySunset.Get()) {
        sky->sprite = rainy ? skySunsetRainy : skySunsetClear;
        sky->color = sunsetTint;
    }
    Show(skyNight.Get(), rainy ? skyNightRainy : skyNightClear);
    for (const auto& particles : rainParticles)
        if (engine::GameObject* p = particles.Get()) p->SetActive(rainy);
    if (AudioManager* audio = ManagerUtility::FindManager<AudioManager>()) {
        if (rainy) audio->PlayGlobalSound("Rain");
        else audio->StopGlobalSound("Rain");
    }
    if (RadioMusicManager* radio = radioMusicManager.Get()) radio->DipMusicForRain(rainy);
    if (engine::Component* spawner = shopExteriorRainSpawner.Get()) spawner->SetEnabled(rainy);
    currentWeather = type;
}

// With two weathers, this swaps clear and rainy.
void WeatherManagers::ChangeWeatherState() { SetWeather(EnumHelper::Next(currentWeather)); }

float WeatherManagers::CurrentCurtainFactor() const {
    // The y component holds the positive half of the opening, as Update writes it.
    return curtainMaterials.empty() ? 0.0f : curtainMaterials.front()->GetVector(curtainMinMaxName).y;
}

void WeatherManagers::ToggleWindowsOpen(bool open) {
    if (curtainMaterials.empty()) return;
    goalWindowCurtainFactor = open ? openWindowCurtainFactor : closedWindowCurtainFactor;
    // From where the curtains are: a door opened while they close turns them back from there.
    previousWindowCurtainFactor = CurrentCurtainFactor();
    // Restarts the blend; until the first toggle the timer stands at FLT_MAX and Update does
    // nothing.
    curtainAnimationTimer = 0.0f;
}

void WeatherManagers::Update() {
    // Tested before the timer advances, so the frame that crosses the end still writes the
    // curtains once.
    if (curtainAnimationTimer >= curtainAnimationTimerMax) return;
    curtainAnimationTimer += engine::Time::deltaTime();
    const float a = curtainFactorAnimation.Evaluate(curtainAnimationTimer);
    // Opening from 0.05 to 0.2, a curve value of 0.5 gives 0.05 + 0.5 * 0.15 = 0.125, written
    // below as -0.125 and 0.125.
    const float f = previousWindowCurtainFactor + a * (goalWindowCurtainFactor - previousWindowCurtainFactor);
    for (const auto& material : curtainMaterials) material->SetVector(curtainMinMaxName, {-f, f, 0.0f, 0.0f});
}
