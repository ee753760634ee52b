/*
 * Holds what one party conversation needs until the spot is selected, then passes it to the
 * release managers with the camera position.
 */
#include "game/room/PartyDialogueCollider.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/ui/BasicScaleAnimate.h"

void PartyDialogueCollider::SetupCollider(std::shared_ptr<Types::NpcScript> script, std::string primaryName, BasicScaleAnimate* bop,
                                          SetReleaseManagers* releases) {
    scriptForCollider = std::move(script);
    primaryCharacterName = std::move(primaryName);
    npcBop = bop;
    releaseManagers = releases;
}

void PartyDialogueCollider::HandleSelection() {
    WorldCollider::HandleSelection();
    if (SetReleaseManagers* releases = releaseManagers.Get())
        releases->StartPartyDialogue(scriptForCollider, primaryCharacterName, npcBop.Get(), cameraPosition);
    // The spot goes inactive even when no manager is set and no dialogue starts, so reusing it
    // needs a SetActive(true).
    gameObject()->SetActive(false);
}
