/*
 * Fills a scene root with the managers a shop runs on, creating those that are absent and leaving
 * the present ones untouched. AddMissing walks a fixed list and hands each type to one of two
 * helpers. Both search the root by type and put a new manager on its own child object; they differ
 * in whether the new component stays enabled. Because the root itself is the record of what
 * exists, running the list again on the same root adds nothing.
 */
#include "game/flow/ShopManagers.h"

#include "engine/core/GameObject.h"
#include "game/cards/CardBinderManager.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LegendaryCardManager.h"
#include "game/cards/MailManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/cards/SetReleaseManagers.h"
#include "game/events/CalendarManager.h"
#include "game/events/FailStateManager.h"
#include "game/flow/GameTipsManager.h"
#include "game/core/LocalisedTextUtility.h"
#include "game/core/ColourblindManager.h"
#include "game/core/PauseManager.h"
#include "game/flow/PauseMenuHooks.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/shop/RushHourManager.h"
#include "game/flow/ScriptedEventManager.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/events/AcceptedBountiesUiManager.h"
#include "game/events/BoosterDraftManager.h"
#include "game/events/BountyBoard.h"
#include "game/events/GoalManager.h"
#include "game/events/WeeklyGoalCreator.h"
#include "game/events/PhoneManager.h"
#include "game/events/CardBattleAnimator.h"
#include "game/events/DeckComparisonManager.h"
#include "game/events/TournamentManager.h"
#include "game/events/VuriVaZuzezManager.h"
#include "game/flow/DayEventManager.h"
#include "game/flow/DoorClockManager.h"
#include "game/flow/ShopUiStateHooks.h"
#include "game/flow/TurnSummaryManager.h"
#include "game/islandtrip/CgiAirlineManager.h"
#include "game/islandtrip/CgiLegendaryCardManager.h"
#include "game/market/ChangeCardPriceManager.h"
#include "game/market/MagazineManager.h"
#include "game/market/LaptopUIManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/market/NewsManager.h"
#include "game/market/TrendManager.h"
#include "game/room/AudioManager.h"
#include "game/room/BeachSceneManager.h"
#include "game/room/CutsceneScheduler.h"
#include "game/room/DecorationManager.h"
#include "game/room/LetterManager.h"
#include "game/room/LightingManager.h"
#include "game/room/NPCUtility.h"
#include "game/room/RadioMusicManager.h"
#include "game/room/RodedoveManager.h"
#include "game/room/RoomStateManager.h"
#include "game/room/WeatherManagers.h"
#include "game/room/ZeridodaHumanManager.h"
#include "game/room/ZeridodaTransformationManager.h"
#include "game/room/ZiverManager.h"
#include "game/shop/BargainBinManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/ClearanceSaleManager.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/NpcWalkingManager.h"
#include "game/shop/RankingManager.h"
#include "game/shop/ReputationManager.h"
#include "game/shop/SelectTagUi.h"
#include "game/shop/TagManager.h"
#include "game/shop/TaxManager.h"
#include "game/shop/TrashManager.h"
#include "game/ui/NotificationManager.h"
#include "game/ui/RoomFocusManager.h"
#include "game/ui/ScreenBlackoutManager.h"

namespace {
// Returns the new component, or null when the root already holds a T, so null means "nothing to
// set up" and not a failure. The test goes by type alone: objectName only labels the new child,
// and renaming an entry does not affect whether its manager is found. A second call with the same
// T finds the first one's component and creates nothing, whatever name it passes.
template <class T>
T* AddIfMissing(engine::GameObject& root, const char* objectName) {
    // The true argument takes inactive objects into the search. Without it, a manager sitting on a
    // switched-off object would be missed and a second one created beside it.
    if (root.GetComponentInChildren<T>(true)) return nullptr;
    // The child is parented to the root, which is what lets later searches from the root find this
    // component.
    return &engine::GameObject::CreateChild(&root, objectName)->AddComponent<T>();
}

// A screen's manager starts switched off: entering its UI state switches it on, which is when
// its screen runs (the mailbox view, the evening).
template <class T>
void AddScreenManagerIfMissing(engine::GameObject& root, const char* objectName) {
    // Only a component created by this call is switched off. When the root already holds a T, the
    // helper gets null and leaves that manager's enabled state as it was, so a screen that is
    // already running is not shut by a repeated AddMissing.
    if (T* added = AddIfMissing<T>(root, objectName)) added->SetEnabled(false);
}
}  // namespace

// The calls run top to bottom, so the list order is also the creation order of the child objects.
// A new entry needs the right helper: AddScreenManagerIfMissing for a manager whose enabling opens
// its screen, AddIfMissing for one that has to work from the start.
void ShopManagers::AddMissing(engine::GameObject& root) {
    AddIfMissing<DoorClockManager>(root, "DoorClock");
    // These hooks look their managers up at each call and keep no pointers, so they can be created
    // ahead of the managers they ask.
    AddIfMissing<ShopUiStateHooks>(root, "UiStateHooks");
    AddIfMissing<DayEventManager>(root, "DayEvents");
    AddIfMissing<RoomFocusManager>(root, "RoomFocus");
    AddIfMissing<ScreenBlackoutManager>(root, "Blackout");
    AddIfMissing<NotificationManager>(root, "Notifications");
    AddIfMissing<InventoryManager>(root, "Inventory");
    AddIfMissing<PauseManager>(root, "Pause");
    AddIfMissing<PauseMenuHooks>(root, "PauseMenuHooks");
    AddIfMissing<PlayerOptionsManager>(root, "Options");
    AddIfMissing<ColourblindManager>(root, "Colourblind");
    AddIfMissing<AudioManager>(root, "Audio");
    AddIfMissing<RadioMusicManager>(root, "Radio");
    AddIfMissing<LightingManager>(root, "Lighting");
    AddIfMissing<WeatherManagers>(root, "Weather");
    AddIfMissing<DialogueRunner>(root, "Dialogue");
    AddIfMissing<NPCUtility>(root, "Cast");
    AddIfMissing<LetterManager>(root, "Letters");
    AddIfMissing<ZeridodaHumanManager>(root, "Zeridoda");
    AddIfMissing<RodedoveManager>(root, "Rodedove");
    AddIfMissing<ZeridodaTransformationManager>(root, "ZeridodaTransformation");
    AddIfMissing<ZiverManager>(root, "Ziver");
    AddIfMissing<BeachSceneManager>(root, "Beach");
    AddIfMissing<RoomStateManager>(root, "RoomState");
    // Its component runs decoration editing: the editing state switches it on.
    AddScreenManagerIfMissing<DecorationManager>(root, "Decorations");
    AddIfMissing<CustomerManager>(root, "Customers");
    AddIfMissing<NpcWalkingManager>(root, "NpcWalking");
    AddIfMissing<NPCUtility>(root, "Cast");
    AddIfMissing<CardsForSaleManager>(root, "CardStands");
    AddIfMissing<ReputationManager>(root, "Reputation");
    AddIfMissing<RankingManager>(root, "Ranking");
    AddIfMissing<TaxManager>(root, "Tax");
    AddIfMissing<TrashManager>(root, "Trash");
    AddIfMissing<TagManager>(root, "Tags");
    AddIfMissing<SelectTagUi>(root, "SelectTags");
    AddIfMissing<BountyBoard>(root, "Requests");
    AddIfMissing<AcceptedBountiesUiManager>(root, "AcceptedRequests");
    AddIfMissing<PhoneManager>(root, "Phone");
    AddIfMissing<GoalManager>(root, "Goals");
    AddIfMissing<WeeklyGoalCreator>(root, "WeeklyGoalOffers");
    AddIfMissing<VuriVaZuzezManager>(root, "VuriVaZuzez");
    AddIfMissing<BoosterDraftManager>(root, "BoosterDraft");
    AddIfMissing<TrendManager>(root, "Trends");
    AddIfMissing<ChangeCardPriceManager>(root, "PriceEvents");
    AddIfMissing<NewsManager>(root, "News");
    AddScreenManagerIfMissing<MagazineManager>(root, "Magazine");
    AddScreenManagerIfMissing<MailManager>(root, "Mail");
    AddScreenManagerIfMissing<CardBinderManager>(root, "Binder");
    AddIfMissing<OwnedCardsUIManager>(root, "OwnedCards");
    AddIfMissing<SetReleaseManagers>(root, "SetReleases");
    AddIfMissing<RushHourManager>(root, "RushHour");
    // This one has to start switched off because its OnEnable is the start of the evening: it
    // closes the open menus, ends the bounty board's day and sets a 2.5 second timer that moves
    // the summary on. Left enabled, it would do all that as the shop is set up.
    AddScreenManagerIfMissing<TurnSummaryManager>(root, "TurnSummary");
    AddIfMissing<CgiAirlineManager>(root, "Airline");
    AddIfMissing<ScriptedEventManager>(root, "ScriptedEvents");
    AddIfMissing<FailStateManager>(root, "FailState");
    AddIfMissing<BargainBinManager>(root, "BargainBin");
    AddIfMissing<LegendaryCardManager>(root, "Legendaries");
    AddIfMissing<MarketplaceManager>(root, "Marketplace");
    AddScreenManagerIfMissing<LaptopUIManager>(root, "Laptop");
    AddIfMissing<ClearanceSaleManager>(root, "ClearanceSale");
    AddScreenManagerIfMissing<CalendarManager>(root, "Calendar");
    AddIfMissing<TournamentManager>(root, "Tournaments");
    AddScreenManagerIfMissing<DeckComparisonManager>(root, "DeckComparison");
    AddIfMissing<CardBattleAnimator>(root, "CardBattle");
    AddIfMissing<GameTipsManager>(root, "Tips");
    AddIfMissing<LocalisedTextUtility>(root, "LocalisedTexts");
    AddIfMissing<CgiLegendaryCardManager>(root, "IslandLegendaries");
    AddIfMissing<ZiverManager>(root, "Ziver");
    AddIfMissing<CutsceneScheduler>(root, "CutsceneSchedule");
    AddIfMissing<LocalisedTextUtility>(root, "LocalisedTexts");
}
