#pragma once
#include <cfloat>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/types/MarketTypes.h"
#include "game/core/types/RoomTypes.h"

class PauseManager;
class UIStateManager;
namespace engine {
class GameObject;
class Material;
}  // namespace engine

// The shop's post office: the items on their way, the mailbox, the daily delivery, and the mail
// view in which the player opens letters and parcels and takes what they hold one element at a
// time. The same view opens a single booster outside the mailbox (a draft's pick, a weekly
// goal's reward).
class MailManager : public engine::Component {
public:
    // The result of the daily mail step.
    struct MailStatus {
        std::int32_t arrivingMail = 0;  // items delivered by the step
        bool mailInTransit = false;     // items still on their way after it
    };
    // Makes one element of the view (a letter, a card or decoration, a booster) under a parent.
    using ElementTemplate = std::function<engine::GameObject*(engine::GameObject* parent)>;

    std::vector<std::shared_ptr<Types::MailItem>> incomingMail;
    std::vector<std::shared_ptr<Types::MailItem>> recievedMail;
    std::vector<std::shared_ptr<Types::MarketplaceListing>> boostersToOpen;
    std::optional<std::vector<std::shared_ptr<engine::Material>>> letterMaterialsToChooseFrom;
    bool openingDevevoBooster = false;
    std::int32_t nElementsToRender = 0;
    std::int32_t nElementsClosed = 0;
    std::int32_t nBoostersToOpen = 0;
    std::int32_t nBoostersOpened = 0;
    bool openingFromBooster = false;
    std::vector<engine::Ref<engine::GameObject>> renderedCards;
    std::vector<engine::Ref<engine::GameObject>> renderedDecorations;
    std::vector<engine::Ref<engine::GameObject>> itemsToAnimate;
    float animatingCardTimer = FLT_MAX;
    float animatingCardTimerMax = 0.0f;
    engine::Ref<PauseManager> pauseManager;
    bool lotsOfMoneyLegendaryInLetter = false;

    // Scene data: the eleven spots (0 to 8 a three-by-three grid row by row, 9 and 10 a pair),
    // where items past a pattern go, the three element templates, the main manager object, the
    // points the view moves its elements to and from, and the envelope looks.
    std::vector<engine::Ref<engine::GameObject>> renderSpots;
    engine::Ref<engine::GameObject> overflowSpot;
    ElementTemplate letterTemplate;
    ElementTemplate mailItemTemplate;
    ElementTemplate boosterTemplate;
    engine::Ref<engine::GameObject> mainManagerGo;
    engine::Ref<engine::GameObject> cardFlyOffPoint;
    engine::Ref<engine::GameObject> tagFlyOffPoint;
    engine::Ref<engine::GameObject> letterFocusPoint;
    engine::Ref<engine::GameObject> offscreenStartSpot;
    engine::Ref<engine::GameObject> cardHoverFocusPosition;
    std::vector<std::shared_ptr<engine::Material>> letterMaterials;
    std::shared_ptr<engine::Material> cgiLetterMaterial;

    // Looks up the pause manager and checks the shops' delivery times.
    void Awake() override;
    // The mail view is shown: the mailbox is laid out.
    void OnEnable() override;
    // The view is closed: cards and decorations still on display are handed over.
    void OnDisable() override;
    void Update() override;

    void AddMail(const std::shared_ptr<Types::MailItem>& item) { incomingMail.push_back(item); }
    void AddToRecievedMail(const std::shared_ptr<Types::MailItem>& item) { recievedMail.push_back(item); }
    std::vector<std::shared_ptr<Types::MailItem>>& GetIncomingMail() { return incomingMail; }
    std::vector<std::shared_ptr<Types::MailItem>>& GetRecievedMail() { return recievedMail; }
    MailStatus NextTurn();
    // Nothing depends on it: the mail's arrival is shown by the postman's visit.
    void TriggerMailEvent(bool enableMail) { (void)enableMail; }
    void RenderLetterGrid();
    void OpenLetter(const std::shared_ptr<Types::MailItem>& item);
    void RenderLetterContents(const std::vector<std::shared_ptr<Types::MarketplaceListing>>& listings);
    void OpenBooster(const std::shared_ptr<Types::MarketplaceListing>& listing);
    void CloseMailItem(bool closingCard, bool closingDecoration);
    void MailItemComplete();
    void RecieveLegendary(Types::LegendaryCardUnlock unlock);
    void BackToMailFromLegendary();
    engine::GameObject* GetSpot(std::int32_t itemNumber, std::int32_t maxItems) const;
    // The spot index the layout gives item itemNumber of maxItems; -1 for the overflow spot.
    static std::int32_t GetSpotIndex(std::int32_t itemNumber, std::int32_t maxItems);

private:
    void ClearSpots();
    void CreateMailItem(std::vector<engine::GameObject*>& elements, std::int32_t i, bool fromCgi);
    void RenderItemsToGrid(const std::vector<std::shared_ptr<Types::PhysicalCard>>& cards,
                           const std::vector<std::shared_ptr<Types::Decoration>>& decorations, bool fromBooster);
    void RenderBoostersToGrid(const std::vector<std::shared_ptr<Types::MarketplaceListing>>& listings);
    engine::GameObject* RenderMailItem(std::int32_t i, std::int32_t itemsToRender,
                                       const ElementTemplate& elementTemplate, bool asCard);
    void SetRenderedObjectRotation(engine::GameObject* element);
    void HandOverElementsOnDisplay();
    UIStateManager& States() const;
    static void Focus(engine::GameObject* element);

    // A legendary claim interrupted a parcel: coming back to the view goes on with the parcel
    // instead of laying the mailbox out afresh.
    bool returningFromLegendary = false;
};
