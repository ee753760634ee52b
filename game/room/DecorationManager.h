#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/ObjectTemplate.h"
#include "game/core/SaveUtility.h"
#include "game/core/types/CardTypes.h"
#include "game/core/types/MarketTypes.h"
#include "game/core/types/RoomTypes.h"

namespace engine {
class GameObject;
class Image;
class Sprite;
}  // namespace engine
class DecorationSpotCollider;
class GoalManager;
class UIStateManager;
namespace MwButtons {
class DecorationSwitchCollider;
}

// The shop room's decorations: the catalogue, what the player owns and what stands in the room,
// the set posters made from the card library, the choice of decorations still to give (weekly
// goal rewards and the decoration shop's offers), the shop's daily restock, the decoration-mode
// button, and the save and load of owned decorations. The same manager runs decoration editing
// while its component is enabled (the scene enables it with the editing state): the spots light
// up, the selector panel lists the owned decorations of a kind, and picks fill the spots or set
// the room's rug, floor, wall and curtain.
class DecorationManager : public engine::Component {
public:
    using DecorationRef = std::shared_ptr<Types::Decoration>;
    using ListingRef = std::shared_ptr<Types::MarketplaceListing>;
    using Category = Types::DecorationCategory;

    // Set posters carry this id plus their set's id.
    static constexpr std::int32_t setPosterIdOffset = 10000;
    // The island's reward decorations carry this id plus their place in its list.
    static constexpr std::int32_t islandDecorationIdOffset = 1000000;
    static constexpr std::size_t decorationShopOffers = 6;
    static constexpr float selectorOffsetX = 290.0f;

    // ---- scene data ----
    // The catalogue, extended by the set posters at set-up.
    std::vector<DecorationRef> decorations;
    // The island's reward decorations (the island scene's list), so that their parcels, tiles
    // and saved records work in the shop too.
    std::vector<DecorationRef> islandDecorations;
    std::shared_ptr<engine::Sprite> defaultWallTexture;
    std::vector<engine::Ref<engine::GameObject>> wallSegments;
    engine::Ref<engine::GameObject> decorationSpotsParent;
    engine::Ref<GoalManager> goalManager;
    engine::Ref<engine::GameObject> noDecorationMessage;
    engine::Ref<engine::GameObject> decorationCrossIcon;
    engine::Ref<engine::GameObject> decorationModeButton;
    engine::Ref<engine::GameObject> decorationSelectorParent;
    ObjectTemplate decorationSelectorTemplate;
    engine::Ref<engine::GameObject> decorationSelectorScrollingSection;
    engine::Ref<engine::GameObject> decorationSelectorRemoveButton;
    // A framed poster with its card picture and set symbol (a PictureFrameHandler on it).
    ObjectTemplate setPosterTemplate;
    std::shared_ptr<engine::Sprite> wallDecorSprite;
    std::vector<engine::Ref<engine::GameObject>> curtains;
    std::vector<engine::Ref<engine::GameObject>> smallSingleCurtains;
    std::vector<engine::Ref<engine::GameObject>> largeSingleCurtains;
    std::vector<engine::Ref<MwButtons::DecorationSwitchCollider>> decorationSwitches;

    // ---- run-time state ----
    std::vector<ListingRef> marketplaceDecorations;
    engine::Ref<UIStateManager> uiStateManager;
    engine::Ref<DecorationSpotCollider> currentSpotCollider;
    Category currentlyBrowsingCategory = Category::SmallDecoration;
    DecorationRef currentFloor;
    DecorationRef currentRug;
    DecorationRef currentWall;
    DecorationRef currentCurtain;
    std::vector<engine::Ref<DecorationSpotCollider>> decorationSpots;
    float noDecorationTimer = 0.0f;
    float noDecorationTimerMax = 1.0f;
    bool instantiated = false;
    bool setPostersGenerated = false;
    bool decorationsUnlocked = false;
    bool selectorOpen = false;
    bool cursorInDecorationSelector = false;

    // The curtain fabric's properties: the picture with its tiling and offset, its see-through
    // alpha and its tint.
    static constexpr const char* curtainTextureName = "_BaseMap";
    static constexpr const char* curtainAlphaName = "_Alpha";
    static constexpr const char* curtainTilingName = "_BaseMap";
    static constexpr const char* curtainOffsetName = "_BaseMap";
    static constexpr const char* curtainColourName = "_BaseColor";

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // ---- the catalogue, ownership and giving ----
    // One-time set-up: ids, the room's defaults, wall materials, spots, pictures, set posters.
    void Instantiate();
    void ClaimDecoration(const DecorationRef& decoration, bool forceButtonNow);
    // The decorations that may still be given, in catalogue order; more than one left counts
    // as some left (one left counts as none).
    std::vector<DecorationRef> GetDecorationsToUnlock(bool includeDevevoOnlyDecorations);
    bool DecorationsLeftToUnlock(bool includeDevevoOnlyDecorations);
    // Up to n of them at random, one of each category before a category repeats.
    std::vector<DecorationRef> RandomlyGetDecorationsToUnlock(std::size_t n, bool includeDevevoOnlyDecorations);
    // The decoration shop's daily refresh, refilling it to six offers with a deal of the day.
    void RestockMarketplaceDecorations();
    const std::vector<ListingRef>& MarketplaceDecorations() const { return marketplaceDecorations; }
    void SetMarketplaceDecorations(std::vector<ListingRef> offers) { marketplaceDecorations = std::move(offers); }
    // The owned decorations as the save slot keeps them, and back (placed again).
    std::vector<std::shared_ptr<SaveUtility::SavedDecoration>> GetOwnedDecorations();
    void LoadOwnedDecorations(const std::vector<std::shared_ptr<SaveUtility::SavedDecoration>>& saved);
    // The decoration with the saved id, in the catalogue, else among the island's; none when
    // neither holds it.
    DecorationRef GetDecorationFromSaved(const std::shared_ptr<SaveUtility::SavedDecoration>& saved);
    // The decoration whose template bears the object's name; an error naming the object when
    // none does.
    DecorationRef GetDecorationFromTemplate(const engine::GameObject& object);
    // The set's own poster, or none.
    DecorationRef GetSetPoster(const Types::Set& set);
    bool GetDecorationsUnlocked() const { return decorationsUnlocked; }
    // Stores the flag; the decoration-mode button follows it.
    void SetDecorationsUnlocked(bool toSet);
    // The button shows only when asked, editing is unlocked and the current screen allows it.
    void ToggleDecorationButton(bool toggle);
    void MakeDecorationButtonPop();
    // Shows the decoration's picture on the image: a wall its texture (or the plain swatch,
    // tinted with the wall colour when colouring), anything else its image; colouring tints
    // every other picture white.
    void SetImageForDecoration(const DecorationRef& decoration, engine::Image* image, bool setColour);
    // Every spot, the curtain, the floor and the wall hold something of the player's choosing.
    bool AllSlotsFilled() const;
    static bool DecorationHasBeenCustomized(const DecorationRef& decoration);
    void GoToQueensLetterUnlockScreen();
    // The current weekly goal's reward screen (developer use).
    void SeasonGoalCompleted();
    // Every catalogue and island decoration claimed, the button popping at once (developer use).
    void UnlockAllDecorations();

    // ---- editing ----
    void ToggleDecorationState(bool on);
    // An owned decoration of the category that is not a default one (a poster counts even so).
    bool SpotShouldBeEnabled(Category category) const;
    // Opens the selector for the spot; false, with nothing done, while the cursor is in the panel.
    bool TryOpenDecorationSelector(DecorationSpotCollider* spot);
    void OpenDecorationSelector(MwButtons::DecorationSwitchCollider* decorationSwitch);
    void OpenDecorationSelector(Category category);
    void CloseDecorationSelector();
    void AddDecorationToCurrentSpot(const DecorationRef& decoration);
    // Empties the spot the selector is open for (or takes the rug away while browsing rugs);
    // nothing when no spot of the browsed kind is selected.
    void RemoveDecorationFromCurrentSpot();
    void AddDecorationToSpot(DecorationSpotCollider* spot, const DecorationRef& decoration);
    void RemoveDecorationFromRoom(const DecorationRef& decoration);
    void SetRug(const DecorationRef& decoration);
    void SetFloor(const DecorationRef& decoration);
    void SetWall(const DecorationRef& decoration);
    void SetCurtain(const DecorationRef& decoration);
    // The next owned, unplaced decoration of the category after the last one (which leaves the
    // room); none, with the message shown, when nothing of that kind is owned.
    DecorationRef GetNextOwnedTemplateOfType(Category category, const DecorationRef& lastDecoration);
    void SwitchRug();
    void SwitchFloorTexture();
    void SwitchWallColour();
    void RerenderSelector();
    void AltSelectPressed();
    void BackButtonPressed();
    bool CursorInDecorationSelector() const { return cursorInDecorationSelector; }
    void SetCursorInDecorationSelector(bool inside) { cursorInDecorationSelector = inside; }
    void ToggleCursorInDecorationSelecor(bool inside) { cursorInDecorationSelector = inside; }
    void TryOpenDecorationEditorFromDpad() {}

    // The spot's place in the spot list (the saved spot index), or -1.
    std::int32_t SpotIndex(const DecorationSpotCollider* spot) const;

private:
    // The set-up, and the set posters as soon as the card library is there to make them from
    // (the library loads after the managers are created).
    void EnsureInstantiated();
    void GenerateSetPosters();
    void MakeImage(Types::Decoration& decoration) const;
    UIStateManager* Ui();
    // Every decoration of either list, catalogue first.
    std::vector<DecorationRef> AllDecorations() const;
    DecorationRef FindById(std::int32_t id) const;
    void EmptySpotsHolding(const Types::Decoration& decoration, const DecorationSpotCollider* except);
    void SwitchRoomObject(const DecorationRef& decoration, bool on) const;
    void ToggleStandColliders(bool on) const;

    bool settingUp = false;
};
