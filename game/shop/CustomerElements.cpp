#include "game/shop/CustomerElements.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/core/EnvironmentUtility.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/room/WorldCardHandler.h"
#include "game/shop/CustomerCollider.h"
#include "game/shop/NpcSpeechBubbleHandler.h"
#include "game/shop/WorldTagHandler.h"

namespace {
void Show(const engine::Ref<engine::GameObject>& object, bool toggle) {
    if (engine::GameObject* go = object.Get()) go->SetActive(toggle);
}
}  // namespace

void CustomerElements::EnableCollider(CustomerManager* manager, const std::shared_ptr<Types::CustomerInStore>& visitor,
                                      Types::WaypointGoalType goalType) {
    if (!colliders.empty()) Show(colliders.front(), true);
    for (const auto& target : colliders)
        if (engine::GameObject* go = target.Get())
            if (auto* collider = go->GetComponent<CustomerCollider>()) collider->SetUpCollider(manager, visitor, goalType);
}

void CustomerElements::DisableCollider() {
    for (const auto& target : colliders) Show(target, false);
}

void CustomerElements::ToggleSpeechBubble(bool toggle) { Show(speechBubble, toggle); }
void CustomerElements::ToggleFloatingCard(bool toggle) { Show(floatingCard, toggle); }
void CustomerElements::ToggleFloatingTag(bool toggle) { Show(floatingTag, toggle); }
void CustomerElements::ToggleReputationIndicator(bool toggle) { Show(reputationIndicator, toggle); }
void CustomerElements::StartHeartEffect() { Show(heart, true); }

void CustomerElements::SetFloatingCard(const std::shared_ptr<Types::PhysicalCard>& card) {
    if (engine::GameObject* go = floatingCard.Get())
        if (auto* view = go->GetComponentInChildren<WorldCardHandler>(true)) view->SetCard(card);
}

void CustomerElements::SetFloatingTag(const std::shared_ptr<Types::Tag>& tag) {
    if (engine::GameObject* go = floatingTag.Get())
        if (auto* view = go->GetComponentInChildren<WorldTagHandler>(true)) view->RenderTag(tag, false);
}

void CustomerElements::TooExpensiveSpeechBubble() {
    if (NpcSpeechBubbleHandler* bubble = tooExpensive.Get())
        bubble->DisplayText(LocalisationUtility::GetLocalisation("On second thought..."), false);
}

void CustomerElements::DisplayCurrentSetReleaseMessage() {
    NpcSpeechBubbleHandler* bubble = tooExpensive.Get();
    if (!bubble) return;
    bubble->DisplayText(ManagerUtility::GetManager<SetReleaseManagers>()->GetLocalisedMessageForCurrentSetRelease(), false);
}

void CustomerElements::SetDebugText(const std::string& text) {
    using MwUtilities::EnvironmentUtility;
    if (EnvironmentUtility::environment != EnvironmentUtility::Environment::Debug || !EnvironmentUtility::deepDebug) return;
    engine::Text* label = debugText.Get();
    if (!label) return;
    label->gameObject()->SetActive(true);
    label->SetText(text);
}
