#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/CutsceneSceneControls.h"
#include "game/core/EnumHelper.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/SavedStateTypes.h"

class TextAccessor;
class YarnProgram;
class DialogueRunner;
class InputManager;
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

// The cutscene scene's manager: it plays the cutscene the hand-over names as a timed list of
// events (time stands still while a conversation runs), stages the beach night with its guest,
// and ends by switching back to the shop or to the main menu.
class CutsceneManager : public engine::Component, public CutsceneSceneControls {
public:
    using Cutscene = SavedRecords::Cutscene;
    enum class CutsceneLocation : std::int32_t { WarlockOffice = 0, Beach = 1, ClearanceNight = 2 };

    struct CutsceneEvent {
        float timeBeforeEvent = 0.0f;  // seconds after the event before it
        engine::Event<> cutsceneEvent;
    };
    struct CutsceneData {
        Cutscene cutscene = Cutscene::IntroWarlockCompany;
        CutsceneLocation location = CutsceneLocation::WarlockOffice;
        std::vector<CutsceneEvent> cutsceneEvents;
        std::string cutsceneIntroPrimaryText;
        std::string cutsceneIntroSecondaryText;
        std::vector<engine::Ref<engine::GameObject>> objectsToEnable;
    };
    struct CutsceneLocationData {
        CutsceneLocation location = CutsceneLocation::WarlockOffice;
        std::vector<engine::Ref<engine::GameObject>> locationObjectsToEnable;
    };

    engine::Ref<engine::GameObject> loadingScreenParent;
    std::shared_ptr<TextAccessor> textAccessor;
    std::vector<CutsceneData> cutscenes;
    std::vector<CutsceneLocationData> cutsceneLocations;
    engine::Ref<engine::GameObject> humanZeridodaBeach, birdZeridodaBeach, pizzaParentBeach, chippyParentBeach;
    engine::Ref<engine::Transform> beachNpcGuestParent;
    std::shared_ptr<YarnProgram> beachLegendaryScript, beachReputationScript, beachCardsScript;
    std::string beachLegendaryScriptNode, beachReputationScriptNode, beachCardsScriptNode;
    engine::Ref<engine::GameObject> dialogueUi;
    engine::Ref<DialogueRunner> dialogueRunner;
    engine::Ref<InputManager> inputManager;
    std::optional<CutsceneData> runningCutscene;
    std::int32_t indexOfNextEvent = -1;
    float timer = 0.0f;
    float timeUntilNextEvent = 0.0f;
    // The scene's pause: focus, element animations and the blackout hold while it is set.
    bool paused = false;
    // The beach guest's figure (scene data): its child "Portrait" shows the guest's portrait, its
    // first label the name, and its child "Heart" appears 5 s in.
    ObjectTemplate beachGuestTemplate;
    // The guest of the beach night being played.
    std::shared_ptr<CastRecords::NPC> beachGuest;

    bool CutscenePaused() const override { return paused; }

    // Scene start: the translation table, the managers, the scene.
    void Awake() override;
    // Set-up, start and the start events of the running cutscene.
    void Start() override;
    void Update() override;

    void SetUpCutscene();
    void StartCutscene();
    void HandleCutsceneStartEvents();
    void HandleNextEvent();
    // True while no conversation runs: the timeline's clock may run.
    bool ProgressTimer() const;
    void TogglePause(bool on);

    void FinishCutscene();
    void BackToGame();
    void BackToGameKog();
    void BackToMenu();

    std::shared_ptr<YarnProgram> GetProgramForCurrentBeachScene() const;
    std::string GetNodeNameForCurrentBeachScene() const;

private:
    void SetUpBeachScene();
    bool setUpFailed_ = false;
};

std::string EnumName(CutsceneManager::CutsceneLocation value);
GAME_ENUM_COUNT(CutsceneManager::CutsceneLocation, 3);
std::string EnumName(SavedRecords::Cutscene value);
GAME_ENUM_COUNT(SavedRecords::Cutscene, 6);
