#pragma once
#include <cfloat>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/CastTypes.h"
#include "game/core/types/RoomTypes.h"
#include "game/ui/ControllerManager.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
class DialogueRunner;
class DialogueUI;
class InventoryManager;
class NpcSpeechBubbleHandler;
class RoomFocusManager;
class ScriptedNpcSchedule;
class TournamentManager;
class UIStateManager;

// Zeridoda, the shop's bird: his dialogues of the day, announced one by one and started by a
// click on him, what their endings unlock, his idle flair and his speech bubble.
class RodedoveManager : public engine::Component, public ControllerManager::RoomContinueSource {
public:
    engine::Ref<NpcSpeechBubbleHandler> zeridodaSpeechBubble;
    // The bird's figure, with its frame animation and its bop.
    engine::Ref<engine::GameObject> rodedoveMesh;
    // The bird's click target; on exactly while a dialogue is ready.
    engine::Ref<engine::GameObject> zeridodaCollider;
    std::vector<std::shared_ptr<Types::NpcScript>> scriptsForToday;
    std::int32_t nextScriptIndex = 0;
    engine::Ref<RoomFocusManager> roomFocusManager;
    engine::Ref<InventoryManager> inventoryManager;
    engine::Ref<UIStateManager> uiStateManager;
    // The bird's dialogues, by day; on this object unless the scene says otherwise.
    engine::Ref<ScriptedNpcSchedule> rodedoveDialogueSchedule;
    engine::Ref<TournamentManager> tournamentManager;
    engine::Ref<engine::GameObject> nakedZeridoda;
    engine::Ref<engine::GameObject> rodedoveHeart;
    engine::Ref<engine::Transform> rodedoveSpeechBubbleParent;
    engine::Ref<engine::Transform> counterSpeechBubbleParent;
    // Saved in the slot.
    bool birdInStore = true;
    bool rodedoveSquarking = false;
    float rodedoveSquarkAnimationLength = 0.0f;
    float flairTimer = FLT_MAX;  // the first flair plays at once
    float flairTimerMin = 20.0f;
    float currentFlairTimerMax = 0.0f;
    float flairTimerMax = 100.0f;
    // Read through DialogueReady; setting that also switches the click target.
    bool dialogueReady = false;
    std::int32_t dialoguesInQueue = 0;
    engine::Ref<DialogueRunner> dialogueRunner;
    std::shared_ptr<CastRecords::DialogueEvent> selectedDialogueEvent;
    engine::Ref<DialogueUI> dialogueUI;

    static constexpr const char* kSellingCardsTutorialNode = "Tutorial2SellingCards";

    void Awake() override;
    // The flair while the bird is in the store.
    void Update() override;

    bool DialogueReady() const { return dialogueReady; }
    // The continue button starts the bird's waiting dialogue (through the bird's collider).
    bool OffersRoomContinue(ControllerManager::RoomContinueState state) const override {
        return state == ControllerManager::RoomContinueState::StartZeridodaDialogue && dialogueReady;
    }
    void RoomContinue(ControllerManager::RoomContinueState) override {}
    void SetDialogueReady(bool ready);
    bool BirdInStore() const { return birdInStore; }
    void SetBirdInStore(bool value) { birdInStore = value; }

    // Resets the day's dialogue queue and answers the day's scripts, earliest first.
    std::vector<std::shared_ptr<Types::NpcScript>> GetRodedoveDialogueForDay(std::int32_t dayNumber);
    // Shows the bird when he is in the store; his bubble hangs over him, or over the counter.
    void ToggleBirdForDay();
    // One more dialogue is announced.
    void QueueNextDialogue();
    void EnableDialogueNotification();
    // Starts the next of today's dialogues when one is ready.
    void StartNextScriptedDialogue();
    void StartDialogue(const std::shared_ptr<CastRecords::DialogueEventTemplate>& eventTemplate);
    // The end of one of his conversations at the node: its unlocks and the queue.
    void FinishDialogue(const std::string& finalNode);
    // The selling-cards tutorial starts when the player next comes back to the room.
    void AddDialogueStartDelegate();
    void RushHourNotification(bool rushHourStarting);
    void ToggleNakedZeridoda(bool toggle);

private:
    DialogueRunner& Runner();
    void ApplyEndEvent(CastRecords::DialogueEndSpecialEvent event);
};
