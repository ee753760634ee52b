/*
 * Plays one cutscene scene from its data: picks the cutscene named by SceneCommunicatorUtility,
 * shows the matching objects, then runs its list of timed events until one of them leaves the
 * scene. Awake finds the shared managers, and Start does the setup before the timeline begins.
 * From then on Update advances a clock that stands still while the dialogue runner is busy, and
 * HandleNextEvent fires whatever is due. The beach night has its guest, props and timeline
 * assembled in code from the values in SceneCommunicatorUtility. The runningCutscene member ties
 * these steps together and stays empty when setup fails.
 */
#include "game/room/CutsceneManager.h"

#include <array>
#include <cfloat>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AnalyticsUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/SceneUtility.h"
#include "game/core/TextAccessor.h"
#include "game/core/TimerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/dialogue/YarnProgram.h"
#include "game/room/AudioManager.h"
#include "game/room/NPCUtility.h"
#include "game/ui/InputManager.h"
#include "game/ui/ScreenBlackoutManager.h"

namespace {
// Indexed by the enum's numeric value, so the order here must follow the enum.
constexpr std::array<const char*, 6> kCutsceneNames = {"IntroWarlockCompany", "ClearanceNight", "ZivuruvPhantomMaskMeeting",
                                                       "ZivuruvCeoMeeting",   "BeachScene",     "EndCredits"};
constexpr std::array<const char*, 3> kLocationNames = {"WarlockOffice", "Beach", "ClearanceNight"};

// A reference that yields no object is skipped, so scene data may leave entries unset.
void Show(const engine::Ref<engine::GameObject>& object, bool on) {
    if (engine::GameObject* go = object.Get()) go->SetActive(on);
}
}  // namespace

// A value past the table comes back as its number: 5 gives "EndCredits", 6 gives "6". A negative
// value turns huge in the unsigned cast and takes the same path.
std::string EnumName(SavedRecords::Cutscene value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kCutsceneNames.size() ? kCutsceneNames[i] : std::to_string(static_cast<std::int32_t>(value));
}

std::string EnumName(CutsceneManager::CutsceneLocation value) {
    const auto i = static_cast<std::size_t>(value);
    return i < kLocationNames.size() ? kLocationNames[i] : std::to_string(static_cast<std::int32_t>(value));
}

// The localisation is initialised here because StartCutscene already looks up the intro texts.
void CutsceneManager::Awake() {
    if (!textAccessor) throw std::logic_error("CutsceneManager needs the game's text data");
    LocalisationUtility::Initialize(textAccessor->localisation);
    inputManager = ManagerUtility::FindManager<InputManager>();
    dialogueRunner = ManagerUtility::FindManager<DialogueRunner>();
    SceneUtility::SetCurrentScene();
}

void CutsceneManager::Start() {
    SetUpCutscene();
    // StartCutscene and HandleCutsceneStartEvents dereference runningCutscene, which is empty
    // after a failed setup.
    if (setUpFailed_) return;
    StartCutscene();
    HandleCutsceneStartEvents();
}

void CutsceneManager::SetUpCutscene() {
    const Cutscene wanted = SceneCommunicatorUtility::cutsceneToLoad;
    runningCutscene.reset();
    for (const CutsceneData& data : cutscenes)
        if (data.cutscene == wanted) {
            // This is a copy, so events appended later by SetUpBeachScene do not alter the entry
            // in cutscenes.
            runningCutscene = data;
            break;
        }
    if (!runningCutscene) {
        // A cutscene the scene has no data for cannot play: said plainly, and the player goes on to
        // the shop (the day it follows has already been started and saved).
        setUpFailed_ = true;
        engine::Log::Error("The cutscene scene has no data for the cutscene " + EnumName(wanted) +
                           "; going on to the shop");
        FinishCutscene();
        return;
    }
    // Hiding comes first and showing second, so an object shared by two locations ends up visible
    // if the running one lists it.
    for (const CutsceneLocationData& location : cutsceneLocations)
        for (const auto& object : location.locationObjectsToEnable) Show(object, false);
    for (const CutsceneLocationData& location : cutsceneLocations)
        if (location.location == runningCutscene->location)
            for (const auto& object : location.locationObjectsToEnable) Show(object, true);
    // The same two passes for the cutscenes' own objects. They run after the locations, so a
    // location object that another cutscene also lists ends up hidden unless the running cutscene
    // lists it too.
    for (const CutsceneData& data : cutscenes)
        for (const auto& object : data.objectsToEnable) Show(object, false);
    for (const auto& object : runningCutscene->objectsToEnable) Show(object, true);
    // Must happen before StartCutscene, which starts the timeline only if there are events by
    // then.
    if (wanted == Cutscene::BeachScene) SetUpBeachScene();
    if (wanted == Cutscene::EndCredits) AnalyticsUtility::Track(AnalyticsUtility::GameEvent::GameCompleted);
}

void CutsceneManager::StartCutscene() {
    if (auto* blackout = ManagerUtility::FindManager<ScreenBlackoutManager>()) {
        blackout->SetPrimaryText(LocalisationUtility::GetLocalisation(runningCutscene->cutsceneIntroPrimaryText));
        blackout->SetSecondaryText(LocalisationUtility::GetLocalisation(runningCutscene->cutsceneIntroSecondaryText));
        blackout->StartBlackoutHalfway();
    }
    // At -1 no event is pending yet, so the first HandleNextEvent fires nothing and only moves on
    // to event 0. FLT_MAX keeps Update from firing anything when the list is empty.
    indexOfNextEvent = -1;
    timeUntilNextEvent = FLT_MAX;
    if (!runningCutscene->cutsceneEvents.empty()) HandleNextEvent();
}

void CutsceneManager::HandleCutsceneStartEvents() {
    const Cutscene running = runningCutscene->cutscene;
    if (running == Cutscene::EndCredits) SceneCommunicatorUtility::vuriVaZuzezUnlocked = true;
    if (running == Cutscene::ClearanceNight)
        if (AudioManager* audio = ManagerUtility::FindManager<AudioManager>()) audio->PlayGlobalSound("ClearanceCrowdAmbience");
}

// indexOfNextEvent names the event being waited for. Each pass fires it, steps to the following
// one and loads that one's delay; a delay of exactly 0 loops at once, so a run of zero-delay
// events fires within a single call. With delays 0, 0, 2 the opening call fires events 0 and 1,
// then returns to wait 2 for event 2.
void CutsceneManager::HandleNextEvent() {
    // Update keeps calling after a failed setup, when there is no cutscene to advance.
    if (!runningCutscene) return;
    for (;;) {
        auto& events = runningCutscene->cutsceneEvents;
        if (indexOfNextEvent != -1 && indexOfNextEvent < static_cast<std::int32_t>(events.size()))
            events[static_cast<std::size_t>(indexOfNextEvent)].cutsceneEvent.Invoke();
        ++indexOfNextEvent;
        // Each delay counts from the moment the previous event fired; time overshot in that frame
        // is not carried over.
        timer = 0.0f;
        // The cutscene is tested again because the event just fired may have cleared it. Past the
        // last event the wait becomes FLT_MAX, so no event fires twice.
        if (!runningCutscene || indexOfNextEvent >= static_cast<std::int32_t>(runningCutscene->cutsceneEvents.size())) {
            timeUntilNextEvent = FLT_MAX;
            return;
        }
        timeUntilNextEvent = runningCutscene->cutsceneEvents[static_cast<std::size_t>(indexOfNextEvent)].timeBeforeEvent;
        if (timeUntilNextEvent != 0.0f) return;
    }
}

// Without a runner the clock runs freely.
bool CutsceneManager::ProgressTimer() const {
    const DialogueRunner* runner = dialogueRunner.Get();
    return !runner || !runner->isDialogueRunning();
}

// The pause button is read before the dialogue check, so it also works during a conversation.
void CutsceneManager::Update() {
    if (InputManager* input = inputManager.Get(); input && input->GetInput() && input->GetPauseButtonDown())
        TogglePause(!paused);
    if (!ProgressTimer()) return;
    // The timeline's clock runs on while the pause menu is open.
    timer += engine::Time::deltaTime();
    if (timer > timeUntilNextEvent) HandleNextEvent();
}

void CutsceneManager::TogglePause(bool on) {
    paused = on;
    PauseManager* pause = ManagerUtility::FindManager<PauseManager>();
    if (!pause) return;
    if (on) pause->StartPauseMenu();
    else pause->ClosePauseMenu();
}

void CutsceneManager::FinishCutscene() {
    ScreenBlackoutManager* blackout = ManagerUtility::FindManager<ScreenBlackoutManager>();
    const engine::Ref<engine::GameObject> loading = loadingScreenParent;
    // Captures a copy of the reference instead of this, because the blackout calls it later.
    const auto toShop = [loading] {
        SceneUtility::SwitchScene(SceneUtility::Scene::ZedoRoda, true);
        if (engine::GameObject* screen = loading.Get()) screen->SetActive(true);
    };
    if (!blackout) {
        toShop();
        return;
    }
    // StartCutscene put the intro texts on this same blackout; they are cleared so they don't show
    // again on the way out.
    blackout->SetPrimaryText("");
    blackout->SetSecondaryText("");
    blackout->StartBlackout(engine::Color::black());
    blackout->AddHalfwayEvent(toShop);
}

void CutsceneManager::BackToGame() { SceneUtility::SwitchScene(SceneUtility::Scene::ZedoRoda, true); }

void CutsceneManager::BackToGameKog() {
    // Set before the switch, so code that runs with the shop scene finds it already true.
    SceneCommunicatorUtility::vuriVaZuzezEnabled = true;
    SceneUtility::SwitchScene(SceneUtility::Scene::ZedoRoda, true);
}

void CutsceneManager::BackToMenu() { SceneUtility::SwitchScene(SceneUtility::Scene::MainMenu, true); }

// The cases must match GetNodeNameForCurrentBeachScene, since the node is started from this
// program. An unlisted value falls back to the cards script in both.
std::shared_ptr<YarnProgram> CutsceneManager::GetProgramForCurrentBeachScene() const {
    switch (SceneCommunicatorUtility::beachSceneType) {
        case SavedRecords::BeachSceneType::GainLegendary: return beachLegendaryScript;
        case SavedRecords::BeachSceneType::GainRep: return beachReputationScript;
        case SavedRecords::BeachSceneType::SoldCards: return beachCardsScript;
    }
    return beachCardsScript;
}

std::string CutsceneManager::GetNodeNameForCurrentBeachScene() const {
    switch (SceneCommunicatorUtility::beachSceneType) {
        case SavedRecords::BeachSceneType::GainLegendary: return beachLegendaryScriptNode;
        case SavedRecords::BeachSceneType::GainRep: return beachReputationScriptNode;
        case SavedRecords::BeachSceneType::SoldCards: return beachCardsScriptNode;
    }
    return beachCardsScriptNode;
}

void CutsceneManager::SetUpBeachScene() {
    beachGuest = SceneCommunicatorUtility::npcForBeachScene;
    // With no guest handed over, the roster's first talking character stands in; if there is none
    // either, no figure is made and the scene still plays.
    if (!beachGuest)
        if (const NPCUtility* roster = ManagerUtility::FindManager<NPCUtility>(); roster && !roster->talkingNpcs.empty())
            beachGuest = roster->talkingNpcs.front();
    engine::Transform* place = beachNpcGuestParent.Get();
    if (beachGuest && place && beachGuestTemplate) {
        engine::GameObject* figure = beachGuestTemplate(place->gameObject());
        figure->transform()->SetLocalPosition(engine::Vector3::zero());
        engine::GameObject* portrait = figure->FindChild("Portrait");
        if (auto* picture = portrait ? portrait->GetComponent<engine::Image>() : nullptr)
            picture->sprite = beachGuest->beachPortrait ? beachGuest->beachPortrait : beachGuest->GetPortrait(true);
        if (auto* name = figure->GetComponentInChildren<engine::Text>(true)) name->SetText(beachGuest->GetLocalisedName());
        if (engine::GameObject* heart = figure->FindChild("Heart")) {
            heart->SetActive(false);
            // The timer outlives this function, so it holds a reference and checks it before
            // showing the heart.
            const engine::Ref<engine::GameObject> shown(heart);
            TimerUtility::AddTimer(5.0f, [shown] {
                if (engine::GameObject* h = shown.Get()) h->SetActive(true);
            });
        }
    }
    Show(humanZeridodaBeach, !SceneCommunicatorUtility::birdForBeachScene);
    Show(birdZeridodaBeach, SceneCommunicatorUtility::birdForBeachScene);
    // The two props alternate by count: 0 and 2 show the first, 1 and 3 the second.
    const bool even = SceneCommunicatorUtility::beachSceneCount % 2 == 0;
    Show(chippyParentBeach, even);
    Show(pizzaParentBeach, !even);

    const std::shared_ptr<YarnProgram> program = GetProgramForCurrentBeachScene();
    const std::string node = GetNodeNameForCurrentBeachScene();
    // Checked before the events are queued, because the first of them dereferences the program.
    if (!program) throw std::runtime_error("The beach night has no dialogue program for its kind");
    const engine::Ref<DialogueRunner> runner = dialogueRunner;
    const engine::Ref<engine::GameObject> box = dialogueUi;
    const engine::Ref<CutsceneManager> self(this);
    const auto add = [this](float time, std::function<void()> action) {
        CutsceneEvent event;
        event.timeBeforeEvent = time;
        event.cutsceneEvent.AddListener(std::move(action));
        runningCutscene->cutsceneEvents.push_back(std::move(event));
    };
    // The first three events have no delay and so fire in order: the nodes are analysed, the
    // program is added to the runner, and only then is its node started.
    add(0.0f, [runner, program] {
        if (DialogueRunner* r = runner.Get())
            if (auto* screen = r->GetComponent<DialogueUI>()) screen->AnalyseNodes(*program);
    });
    add(0.0f, [runner, program, node] {
        if (DialogueRunner* r = runner.Get()) r->Add(program, node, nullptr, nullptr);
    });
    add(0.0f, [runner, node] {
        if (DialogueRunner* r = runner.Get()) r->StartDialogue(node, "Zeridoda", DialogueRunner::UIStateType::RoomState);
    });
    // The tiny non-zero delay ends the zero-delay run right after the conversation starts. The
    // clock then waits while the dialogue runs, so the box is hidden only afterwards; a delay of 0
    // would hide it in the same call that started the talk.
    add(0.0001f, [box] {
        if (engine::GameObject* b = box.Get()) b->SetActive(false);
    });
    // Leaves for the shop 0.5 after the box is hidden.
    add(0.5f, [self] {
        if (CutsceneManager* manager = self.Get()) manager->FinishCutscene();
    });
}
