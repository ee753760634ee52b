/*
 * Moves figures in a straight line to a fixed point, a step per frame, and turns a walking
 * animation into the matching idle one on arrival. StartWalkingTowardsPoint appends an entry to
 * currentlyWalkingNpcs; Update advances the entries and drops those whose figure has arrived or no
 * longer exists.
 */
#include "game/shop/NpcWalkingManager.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/core/ManagerUtility.h"
#include "game/room/NPCUtility.h"
#include "game/shop/CustomerAnimation.h"
#include "game/shop/CustomerElements.h"

namespace {
constexpr float kArrivalDistance = 0.1f;
}

void NpcWalkingManager::StartWalkingTowardsPoint(engine::GameObject* figure, const engine::Transform& target,
                                                 CastRecords::CustomerAnimationType walkAnimation) {
    if (!figure) return;
    const auto* elements = figure->GetComponent<CustomerElements>();
    std::shared_ptr<CastRecords::NPC> npc;
    if (elements)
        if (const NPCUtility* roster = ManagerUtility::FindManager<NPCUtility>()) npc = roster->GetNpcFromName(elements->npcName);
    // The goal is the target's position at this moment; a target that moves later is not followed.
    currentlyWalkingNpcs.push_back({figure, target.position(), npc});
    if (auto* animation = figure->GetComponent<CustomerAnimation>()) animation->SetAnimation(walkAnimation);
}

void NpcWalkingManager::Update() {
    using Type = CastRecords::CustomerAnimationType;
    std::vector<std::size_t> ended;
    for (std::size_t i = 0; i < currentlyWalkingNpcs.size(); ++i) {
        const auto& walker = currentlyWalkingNpcs[i];
        engine::GameObject* figure = walker.model.Get();
        if (!figure) {
            ended.push_back(i);
            continue;
        }
        // Without a roster character the base speed applies. Multiplying by the frame time keeps
        // the pace independent of the frame rate.
        const float speed = walker.npc ? walker.npc->GetCurrentSpeed() : CastRecords::NPC::baseCustomerMovementSpeed;
        const engine::Vector3 p =
            engine::Vector3::MoveTowards(figure->transform()->position(), walker.goal, speed * engine::Time::deltaTime());
        figure->transform()->SetPosition(p);
        // A figure stops within 0.1 of the goal and is not snapped onto it.
        if (engine::Vector3::Distance(p, walker.goal) > kArrivalDistance) continue;
        if (auto* animation = figure->GetComponent<CustomerAnimation>()) {
            const Type now = animation->CurrentState().type;
            if (now == Type::WalkingForward) animation->SetAnimation(Type::IdleForward);
            else if (now == Type::WalkingBackward) animation->SetAnimation(Type::IdleBackward);
        }
        ended.push_back(i);
    }
    // Erasing from the back keeps the smaller indices valid: with 1 and 3 ended, removing 3 first
    // leaves 1 in place.
    for (auto it = ended.rbegin(); it != ended.rend(); ++it)
        currentlyWalkingNpcs.erase(currentlyWalkingNpcs.begin() + static_cast<std::ptrdiff_t>(*it));
}
