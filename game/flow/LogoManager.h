#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The logos scene: the studio logos, each for its time, while the next scene (the language
// choice on a first run, else the main menu) loads held behind them; it activates once the last
// logo's time is over.
class LogoManager : public engine::Component {
public:
    enum class LogoType : std::int32_t { Tamberlyn = 0, Sorrelby = 1 };
    struct LogoTime {
        LogoType logoType = LogoType::Tamberlyn;
        float timeOnLogo = 0.0f;
        engine::Ref<engine::GameObject> logoParent;
    };
    struct ToEnableAtTime {
        float timeToEnable = 0.0f;
        std::vector<engine::Ref<engine::GameObject>> objectsToEnable;
    };

    std::vector<ToEnableAtTime> tamberlynSequence;
    std::vector<LogoTime> logoTimes;
    engine::Ref<engine::Text> versionNumber;
    // The two assets loaded before the next scene is asked for (scene data).
    std::string ambienceKey = "audio/loops/ClearanceCrowdAmbience";
    std::string pictureKey = "CardAbilities/Ambush";

    // Scene start: the version, the scene, the first logo.
    void Awake() override;
    // The loading routine, once every manager of the scene has started.
    void Start() override;
    void Update() override;

    void HandleTamberlynLogoAnimation();
    void CheckIfNeedingToChangeLogoType();

    const LogoTime* CurrentLogo() const;
    std::int32_t IndexInSequence() const { return indexInSequence; }
    float Timer() const { return timer; }
    bool FinishedDisplayingLogos() const { return finishedDisplayingLogos; }

private:
    engine::Routine LoadNextScene();

    std::size_t currentLogo = 0;
    std::int32_t indexInSequence = 0;
    float timer = 0.0f;
    bool finishedDisplayingLogos = false;
};
