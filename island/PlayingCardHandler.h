#pragma once
#include <cstdint>

#include "engine/core/Object.h"
#include "game/ui/WorldCollider.h"
#include "island/CardPileUtility.h"

class CardHoverCloneHandler;
class WorldCardHandler;
class WorldObjectAnimate;
namespace engine {
class Camera;
class GameObject;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace engine

namespace CardGameIsland {

class CardGameManager;
class CardGameUiManager;

// One slot of a side's creature row or support row on the card table: the card lying in it, its
// markers (attacking, exhausted, selectable, pointed at), its preview and its effects. The slot is
// a focusable room object; choosing it in a battle is the card table's `CardSelected`.
class PlayingCardHandler : public WorldCollider {
public:
    bool playerCard = false;
    bool cardInSpot = false;
    bool support = false;
    bool revealed = false;
    bool exhausted = false;
    engine::Ref<engine::GameObject> cardOnTable;
    engine::Ref<engine::GameObject> shadow;
    engine::Ref<engine::GameObject> hoverCard;
    engine::Ref<engine::GameObject> hoverIndicatorWithoutSelection;
    engine::Ref<engine::GameObject> hoverIndicatorWithSelection;
    engine::Ref<engine::GameObject> mangoIndicator;
    engine::Ref<engine::GameObject> friendlyAttackingIndicator;
    engine::Ref<engine::GameObject> enemyAttackingIndicator;
    engine::Ref<engine::GameObject> exhaustedIndicator;
    engine::Ref<engine::GameObject> canBeSelectedIndicator;
    CardRef card;
    engine::Ref<engine::ParticleSystem> deathParticles;
    engine::Ref<engine::ParticleSystem> upgradeParticles;
    engine::Ref<engine::GameObject> sword;
    engine::Ref<engine::RectTransform> canvasPoint;
    engine::Ref<engine::Text> powerStickerText;

    engine::Ref<engine::Camera> camera;
    engine::Ref<CardHoverCloneHandler> hoverCloneHandler;
    engine::Ref<CardGameUiManager> uiManager;
    CardGameManager* cardGameManager = nullptr;

    void HandleSelection() override;
    void HandleAwake() override;
    void HandleFocusStart() override;
    void HandleFocusEnd() override;

    void ToggleCardInSpot(bool toggle, const CardRef& cardToSet);
    void ToggleCardExhausted(bool toggle);
    void ToggleCardSelectable(bool toggle);
    void RevealSupportCard();
    void ToggleHoverCard(bool toggle, const CardRef& cardToShow);
    void StartDeathParticles();
    void StartUpgradeParticles();
    void PlaySwordAnimation();

    bool Selectable() const { return worldColliderSelection; }
    // The power the card fights with on this arena, or none when the arena leaves it as printed.
    std::int32_t ArenaPowerOverride() const;

private:
    void SetFaceDown(bool faceDown);
    void ShowPowerSticker();
};

}  // namespace CardGameIsland
