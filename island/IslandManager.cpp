/*
 * Drives an island run from screen to screen. StartIsland resumes a saved run or begins a new one;
 * after that, ResolveCurrentNode turns the node the player stands on into a match or another
 * screen, and ReturnToMapAfterNode leads back and saves. Screen changes pass through SwitchState,
 * ApplyState and FinishTransition, which handle one at a time and queue the rest. ApplyState reads
 * map->currentState when the map opens, so callers set that first. The checking methods return a
 * message, where an empty string means nothing was found.
 */
#include "island/IslandManager.h"

#include <algorithm>
#include <cctype>

#include "game/cards/CardLibraryManager.h"
#include "game/core/LocalisationUtility.h"
#include "game/core/ManagerUtility.h"
#include "game/core/PauseManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/InputManager.h"
#include "game/core/SceneCommunicatorUtility.h"
#include "game/core/TimerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "island/CardGameSounds.h"
#include "island/CampfireManager.h"
#include "island/CgiTipsManager.h"
#include "island/CardGameManager.h"
#include "island/IslandDataError.h"
#include "island/IslandDialogueManager.h"
#include "island/IslandInventoryManager.h"
#include "island/IslandMusicManager.h"
#include "island/IslandMapManager.h"
#include "island/IslandRewardsManagers.h"
#include "island/IslandRulesManager.h"
#include "island/IslandVendingMachineManager.h"
#include "island/IslandViewDeckManager.h"

using CardGameIsland::IslandDataError;
using CardGameIsland::IslandInventoryManager;
using CardGameIsland::IslandMapManager;
using NodeType = CardGameIsland::IslandNodeCollider::IslandNodeType;

// May be null, as on a card table with no map; methods that use the result unchecked must run in a
// scene that has one.
IslandMapManager* IslandManager::Map() const { return ManagerUtility::FindManager<IslandMapManager>(); }
IslandInventoryManager* IslandManager::Inventory() const {
    return ManagerUtility::FindManager<IslandInventoryManager>();
}

void IslandManager::StartIsland() {
    blackoutShown = true;
    const auto slot = SaveUtility::GetStoredSlot(SceneCommunicatorUtility::currentSaveIndex);
    // Without a stored slot the members keep the values they had, and the run begins as new.
    if (slot) {
        charactersEncountered = slot->charactersEncounteredOnIsland;
        firstIslandVisit = !slot->cgiTutorialSeen;
    }
    if (auto* map = Map()) map->Initialize();
    // The slot is dereferenced only after the first test has proved the record exists. A damaged
    // run makes LoadCgiState return false, and control falls through to a new run.
    if (IsLoadingCgiState(slot) && LoadCgiState(*slot->cardGameIslandSavedState)) return;
    StartNewIslandGame(firstIslandVisit);
}

void IslandManager::StartNewIslandGame(bool playTutorial) {
    auto* map = Map();
    map->SetPlayerAtStartingNode();
    Inventory()->FillStartingInventory();
    SwitchState(CardGameIslandState::IntroCutscene, true);
    // The intro holds for 4 seconds, or 0.1 when skipped, before the map opens.
    TimerUtility::AddTimer(skipIntro ? 0.1f : 4.0f, [this, map, playTutorial] {
        // Set ahead of the switch, because opening the map enters whatever state is stored here:
        // the tutorial's dialogue or the choice of a node.
        map->currentState = playTutorial ? IslandMapManager::MapState::MapDialogue
                                         : IslandMapManager::MapState::WaitingForNodeSelection;
        SwitchState(CardGameIslandState::Map, true);
        SaveCgiState();
    });
}

bool IslandManager::PlayingBattleOutroDialogue() const {
    const auto* dialogue = ManagerUtility::FindManager<CardGameIsland::IslandDialogueManager>();
    const auto* runner = ManagerUtility::FindManager<DialogueRunner>();
    // The type alone proves nothing, since it keeps its last value after a talk ends; the runner
    // must also be talking.
    return dialogue && runner && runner->isDialogueRunning() &&
           dialogue->currentDialogueType == CardGameIsland::IslandDialogueManager::IslandDialogueType::BattleOutroDialogue;
}

// Asks for a screen. The change is made within this call when it starts from the midpoint, and
// otherwise after half the blackout, so until then currentState still names the old screen. A
// request made during a transition waits in the queue.
void IslandManager::SwitchState(CardGameIslandState toSwitch, bool blackoutAnimationFromMidpoint) {
    if (transitioningStates) {
        queuedStates.emplace_back(toSwitch, blackoutAnimationFromMidpoint);
        return;
    }
    transitioningStates = true;
    blackoutShown = true;
    if (blackoutAnimationFromMidpoint) {
        ApplyState(toSwitch);
        return;
    }
    TimerUtility::AddTimer(0.3f, [] { CardGameIsland::CardGameSounds::Play("SideBarClose"); });
    TimerUtility::AddTimer(blackoutLength / 2.0f, [this, toSwitch] { ApplyState(toSwitch); });
}

// Does the change itself: hides the old screens, records the new state, shows its screen and ends
// the transition. The transition ends last, because that may start the next queued switch at once.
void IslandManager::ApplyState(CardGameIslandState toSwitch) {
    // Every screen off before the new one shows.
    if (auto* campfire = ManagerUtility::FindManager<CardGameIsland::CampfireManager>(); campfire && campfire->shown)
        campfire->ToggleState(false);
    if (auto* machine = ManagerUtility::FindManager<CardGameIsland::IslandVendingMachineManager>())
        machine->ToggleState(false);
    if (auto* deck = ManagerUtility::FindManager<CardGameIsland::IslandViewDeckManager>()) deck->ToggleState(false);
    if (auto* rules = ManagerUtility::FindManager<CardGameIsland::IslandRulesManager>()) rules->uiShown = false;
    if (auto* tips = ManagerUtility::FindManager<CardGameIsland::CgiTipsManager>()) tips->DisableTip();
    // The table stays up under the rules book opened from a match.
    auto* game = ManagerUtility::FindManager<CardGameIsland::CardGameManager>();
    // The flag holds for this one switch; FinishTransition lowers it again.
    if (game && game->uiManager && !keepCardGameManagersActive) {
        game->ToggleScenery(false);
        game->ToggleUi(false);
    }
    // On the first switch there is no earlier screen to remember, so previousState is left as it
    // was.
    if (currentState != kNoState) previousState = State();
    currentState = static_cast<std::int32_t>(toSwitch);
    auto* music = ManagerUtility::FindManager<CardGameIsland::IslandMusicManager>();
    // Turned down for each screen first; the vending machine and the battle turn it up again
    // below.
    if (music) music->ToggleMusicVolume(false);
    auto* map = Map();
    switch (toSwitch) {
    case CardGameIslandState::Map:
        // Enters the stored map state again, so the map comes back in the mode the caller chose.
        if (map) map->SwitchMapState(map->currentState);
        break;
    case CardGameIslandState::Campfire:
        if (auto* campfire = ManagerUtility::FindManager<CardGameIsland::CampfireManager>()) campfire->ToggleState(true);
        break;
    case CardGameIslandState::VendingMachine:
        if (auto* machine = ManagerUtility::FindManager<CardGameIsland::IslandVendingMachineManager>())
            machine->ToggleState(true);
        if (music) music->ToggleMusicVolume(true);
        break;
    case CardGameIslandState::Battle:
        if (game && game->uiManager) game->ToggleScenery(true);
        if (music) {
            music->PlayNextSong();
            music->ToggleMusicVolume(true);
        }
        break;
    case CardGameIslandState::ViewDeck:
        if (auto* deck = ManagerUtility::FindManager<CardGameIsland::IslandViewDeckManager>()) {
            deck->ToggleState(true);
            deck->ViewPlayerDeck();
        }
        break;
    case CardGameIslandState::RewardsScreen:
        // The rewards are filled in before the victory talk is scheduled, because the end of that
        // talk shows them.
        if (auto* rewards = ManagerUtility::FindManager<CardGameIsland::IslandRewardsManagers>())
            rewards->PopulateRewardsForIsland();
        if (auto* dialogue = ManagerUtility::FindManager<CardGameIsland::IslandDialogueManager>())
            dialogue->StartVictoryDialogue();
        break;
    // Nothing to show: the timer set in StartNewIslandGame moves on to the map.
    case CardGameIslandState::IntroCutscene: break;
    case CardGameIslandState::ViewRules:
        if (auto* rules = ManagerUtility::FindManager<CardGameIsland::IslandRulesManager>()) {
            // previousState was updated earlier in this call, so it names the screen the rules
            // were opened from. It is handed over before the book shows.
            rules->lastIslandState = previousState;
            rules->ToggleState(true);
        }
        break;
    case CardGameIslandState::RemoveCardFromDeck:
        if (auto* deck = ManagerUtility::FindManager<CardGameIsland::IslandViewDeckManager>()) {
            deck->ToggleState(true);
            deck->ViewRemoveCardFromDeck();
        }
        break;
    }
    // Runs after the switch above, since it reads both currentState and the map's state, and
    // opening the map can change the latter.
    UpdateControllerState();
    TimerUtility::AddTimer(0.3f, [] { CardGameIsland::CardGameSounds::Play("SideBarOpen"); });
    FinishTransition();
}

void IslandManager::FinishTransition() {
    // Lowered before the queue is looked at; otherwise the SwitchState call below would put its
    // own request back in the queue.
    transitioningStates = false;
    keepCardGameManagersActive = false;
    blackoutShown = false;
    if (queuedStates.empty()) return;
    // Copied out, so the values outlive the removal of the entry.
    const auto [next, fromMidpoint] = queuedStates.front();
    queuedStates.pop_front();
    SwitchState(next, fromMidpoint);
}

void IslandManager::ReturnToStoredState() {
    // A map left in preview would come back in preview, where the run could not go on, so it is
    // put back to choosing a node.
    if (auto* map = Map(); map && map->currentState == IslandMapManager::MapState::PreviewMap)
        map->currentState = IslandMapManager::MapState::WaitingForNodeSelection;
    SwitchState(stateToReturnTo, false);
}

void IslandManager::ViewDeckState() {
    // Stored before the switch, while currentState still names the screen being left.
    StoreCurrentState();
    SwitchState(CardGameIslandState::ViewDeck, false);
}

void IslandManager::ViewRulesState(bool fromCardGame) {
    SwitchState(CardGameIslandState::ViewRules, false);
    // When no switch is under way, ApplyState runs from a timer, so raising the flag after the
    // call is early enough for it to be read.
    if (fromCardGame) keepCardGameManagersActive = true;
}

// Acts on the node the player has reached, so the map must have a current node. Types with no
// screen of their own go straight back to the map, which also saves the run.
void IslandManager::ResolveCurrentNode() {
    auto* map = Map();
    const auto* node = map->CurrentNode();
    switch (node->nodeType) {
    case NodeType::Battle:
    case NodeType::BattleNoModifier:
    case NodeType::FinalBattle: StartBattleAtCurrentNode(true); break;
    case NodeType::BattleBrain:
    case NodeType::BattleBraun:
    case NodeType::BattleBeauty: {
        // The boost stays for the match: the plain battle's clearing is not applied after it.
        auto* game = ManagerUtility::GetManager<CardGameIsland::CardGameManager>();
        game->SetGameModifier(ModifierAbilityFor(node->nodeType), kModifierAmount, 1.5f);
        StartBattleAtCurrentNode(false);
        break;
    }
    case NodeType::Shop:
        ManagerUtility::GetManager<CardGameIsland::IslandVendingMachineManager>()->RestockMachine();
        SwitchState(CardGameIslandState::VendingMachine, false);
        break;
    case NodeType::Campfire:
        SwitchState(CardGameIslandState::Campfire, false);
        // The switch does not show the campfire within this call, so the options are restocked
        // before the screen opens.
        ManagerUtility::GetManager<CardGameIsland::CampfireManager>()->RestockCampfireOptions();
        break;
    case NodeType::Mystery:
    case NodeType::FreeCard:
    case NodeType::StartingNode: ReturnToMapAfterNode(); break;
    }
}

void IslandManager::StartBattleAtCurrentNode(bool clearModifier) {
    const auto* node = Map()->CurrentNode();
    // Looked up before anything is changed, so an unknown name throws with the table and the
    // screen untouched.
    auto opponent = OpponentNamed(node->opponentName);
    if (!opponent)
        throw IslandDataError("The island map's node " + std::to_string(node->id) + " names the opponent '" +
                              node->opponentName + "', whom the island does not have.");
    auto* game = ManagerUtility::GetManager<CardGameIsland::CardGameManager>();
    game->SetCurrentOpponent(std::move(opponent));
    // A static of the card game, set for each battle so that the previous node's target does not
    // carry over.
    CardGameIsland::CardGameManager::scoreToWin = node->scoreToWin;
    SwitchState(CardGameIslandState::Battle, false);
    // The battle screen is applied at 0.5 of the blackout and the deal follows at 0.6: with a
    // blackout of 2 seconds, at 1.0 and 1.2. Dealing earlier would start the match before its
    // scenery is up.
    TimerUtility::AddTimer(0.6f * blackoutLength, [game] { game->StartNewCardGame(); });
    // Removes a boost left by an earlier modifier battle; this happens now, ahead of the delayed
    // deal.
    if (clearModifier) game->SetGameModifier(nullptr, 0, 1.5f);
}

// The match is exact, including case, and the first one wins. Empty entries are passed over, and
// null means nobody has that name.
std::shared_ptr<CastRecords::NPC> IslandManager::OpponentNamed(const std::string& name) const {
    for (const auto& npc : opponents)
        if (npc && npc->name == name) return npc;
    return nullptr;
}

// Finds the ability that a modifier battle boosts; types without a modifier give null. The
// catalogue's names are lowered before comparing but the wanted name is not, so
// modifierAbilityNames must hold lower-case names, in the order brain, braun, beauty.
std::shared_ptr<Types::CardAbility> IslandManager::ModifierAbilityFor(NodeType type) const {
    std::size_t index = 0;
    switch (type) {
    case NodeType::BattleBrain: index = 0; break;
    case NodeType::BattleBraun: index = 1; break;
    case NodeType::BattleBeauty: index = 2; break;
    default: return nullptr;
    }
    // A list that is too short gives an empty name, which is barred from matching below and so
    // ends in the error.
    const std::string wanted = index < modifierAbilityNames.size() ? modifierAbilityNames[index] : std::string();
    for (const auto& ability : CardLibraryManager::abilities) {
        if (!ability) continue;
        std::string name = ability->name;
        // The unsigned char parameter matters: std::tolower is undefined for negative values,
        // which a plain char can hold for letters outside ASCII.
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        if (!wanted.empty() && name == wanted) return ability;
    }
    throw IslandDataError("The card catalogue has no ability called '" + wanted + "' for the island's node type " +
                          std::to_string(static_cast<std::int32_t>(type)) + ".");
}

// Reports the first problem found in the map's battles, so data errors can surface before a player
// reaches the node. Without a map there is nothing to check.
std::string IslandManager::CheckBattleNodes() const {
    const auto* map = Map();
    if (!map) return {};
    for (const auto& node : map->nodesParent) {
        // Written as a list of exceptions, so a node type added later is asked for an opponent
        // until it is named here.
        const bool battle = node->nodeType != NodeType::Shop && node->nodeType != NodeType::Campfire &&
                            node->nodeType != NodeType::FreeCard && node->nodeType != NodeType::StartingNode;
        if (battle && !OpponentNamed(node->opponentName))
            return "The island map's node " + std::to_string(node->id) + " names the opponent '" +
                   node->opponentName + "', whom the island does not have.";
    }
    for (const auto type : {NodeType::BattleBrain, NodeType::BattleBraun, NodeType::BattleBeauty}) {
        // The lookup is made for its exception alone, and its text becomes the answer. All three
        // modifiers are tried even if the map has no such node.
        try {
            ModifierAbilityFor(type);
        } catch (const IslandDataError& e) {
            return e.what();
        }
    }
    return {};
}

void IslandManager::ReturnToMapAfterNode() {
    auto* map = Map();
    // A card table played on its own (no run started on a map) has no map to go back to.
    if (!map || !map->initialized) return;
    // Set before the switch, which opens the map in this state.
    map->currentState = IslandMapManager::MapState::WaitingForNodeSelection;
    SwitchState(CardGameIslandState::Map, false);
    const auto saved = SaveCgiState();
    // A save that failed says so: the player must not leave believing the run is kept.
    const std::string text = saved ? LocalisationUtility::GetLocalisedString("Game saved...")
                                   : LocalisationUtility::GetLocalisedString("Game not saved:") + " " + saved.error;
    // The map appears halfway through the blackout, so a notice after its full length comes up on
    // a visible map. The text is captured by value because this call has long returned by then.
    TimerUtility::AddTimer(blackoutLength, [map, text] {
        map->saveGameNotification = text;
        map->saveGameNotificationShown = true;
    });
}

// Writes the whole run into the current slot and returns the outcome, also kept in lastSave. The
// map and the inventory must both exist.
SaveUtility::SaveResult IslandManager::SaveCgiState() {
    const auto* map = Map();
    const auto* inventory = Inventory();
    const std::int32_t index = SceneCommunicatorUtility::currentSaveIndex;
    // An existing slot is extended, not replaced, so what it holds beyond the island run stays. A
    // missing one is created under the current index.
    auto slot = SaveUtility::GetStoredSlot(index);
    if (!slot) {
        slot = std::make_shared<SaveUtility::SaveData>();
        slot->saveSlotIndex = index;
    }
    auto record = std::make_shared<SaveUtility::CardGameIslandSavedState>();
    record->onCardGameIsland = true;
    record->playerAtNodeId = map->CurrentNode() ? map->CurrentNode()->id : 0;
    record->playerDeck = inventory->GetPlayerDeckForSave();
    record->coins = inventory->PlayerCoins();
    record->warlockTokens = inventory->WarlockTokens();
    record->legendary = SceneCommunicatorUtility::legendaryCardForCgi;
    record->islandNodes = map->GetNodesForSaveData();
    slot->cardGameIslandSavedState = record;
    slot->charactersEncounteredOnIsland = charactersEncountered;
    // The tutorial counts as seen once a save is made away from the starting node. The save at the
    // start of a first visit therefore leaves it unseen, and quitting there plays it again; once
    // true, it stays true.
    const bool awayFromStart = map->CurrentNode() && map->CurrentNode()->nodeType != NodeType::StartingNode;
    slot->cgiTutorialSeen = slot->cgiTutorialSeen || awayFromStart;
    auto& brought = slot->legendariesBroughtToIsland;
    // Each legendary is listed once, however many times the run is saved.
    if (std::find(brought.begin(), brought.end(), record->legendary) == brought.end())
        brought.push_back(record->legendary);
    lastSave = SaveUtility::SaveGame(slot);
    return lastSave;
}

// A run is resumed only if the player chose to continue and the record is still open; ReturnToShop
// closes it by lowering onCardGameIsland.
bool IslandManager::IsLoadingCgiState(const std::shared_ptr<SaveUtility::SaveData>& slot) {
    return slot && SceneCommunicatorUtility::continueGame && slot->cardGameIslandSavedState &&
           slot->cardGameIslandSavedState->onCardGameIsland;
}

// Compares a saved run with the map without changing either. The map must be initialised first, as
// LoadCgiState does, so that its nodes can be found by id.
std::string IslandManager::CheckSavedRun(const SaveUtility::CardGameIslandSavedState& saved) const {
    const auto* map = Map();
    for (const auto& node : saved.islandNodes) {
        if (!node) return "The saved island run has an empty map node.";
        if (!map->NodeWithId(node->id))
            return "The saved island run has map node " + std::to_string(node->id) + ", which the map does not have.";
    }
    if (!map->NodeWithId(saved.playerAtNodeId))
        return "The saved island run stands on node " + std::to_string(saved.playerAtNodeId) +
               ", which the map does not have.";
    return {};
}

// Restores a saved run, or returns false with the reason in damagedRunMessage. Checks come first
// and the game's state is changed after them, so a refused run leaves the way clear for a new one.
bool IslandManager::LoadCgiState(const SaveUtility::CardGameIslandSavedState& saved) {
    auto* map = Map();
    auto* inventory = Inventory();
    map->Initialize();
    damagedRunMessage = CheckSavedRun(saved);
    if (damagedRunMessage.empty()) {
        try {
            // The deck first: it is the one part that can still fail, and it changes nothing then.
            inventory->LoadInventory(saved);
        } catch (const IslandDataError& e) {
            damagedRunMessage = e.what();
        }
    }
    if (!damagedRunMessage.empty()) return false;
    SceneCommunicatorUtility::legendaryCardForCgi = saved.legendary;
    // The nodes are restored before the player is placed on one of them.
    map->SetupLoadedNodes(saved.islandNodes);
    map->SetPlayerAtLoadedNode(saved.playerAtNodeId);
    // A resumed run goes straight to choosing a node and never back into the tutorial.
    map->currentState = IslandMapManager::MapState::WaitingForNodeSelection;
    SwitchState(CardGameIslandState::Map, true);
    return true;
}

void IslandManager::UpdateControllerState() {
    const auto* map = Map();
    // The free cursor belongs to the map while a node can be picked; during the map's dialogue and
    // on other screens the controls are driven by actions.
    cursorScheme = currentState == static_cast<std::int32_t>(CardGameIslandState::Map) && map &&
                   map->CurrentState() != IslandMapManager::MapState::MapDialogue;
    if (auto* controller = ManagerUtility::FindManager<ControllerManager>())
        controller->SwitchScheme(cursorScheme ? ControllerManager::ControllerSchemeType::Cursor
                                              : ControllerManager::ControllerSchemeType::FullyActionDriven);
}

void IslandManager::Update() {
    auto* input = ManagerUtility::FindManager<InputManager>();
    // One button both opens and closes the menu, by asking for the opposite of the present state.
    if (input && input->GetInput() && input->GetPauseButtonDown()) TogglePause(!paused);
}

void IslandManager::TogglePause(bool on) {
    // Recorded even when there is no pause manager, so the button keeps alternating.
    paused = on;
    auto* pause = ManagerUtility::FindManager<PauseManager>();
    if (!pause) return;
    if (on) pause->StartPauseMenu();
    else pause->ClosePauseMenu();
}

// Brings the flag back in line when the menu closes. If it stayed raised, the next press would ask
// to close the menu instead of opening it.
void IslandManager::PauseMenuClosed() {
    paused = false;
    if (currentState == static_cast<std::int32_t>(CardGameIslandState::Map)) cursorScheme = true;
}

void IslandManager::ReturnToShop() {
    // Leaving happens once: further calls during the scene change would save and switch again.
    if (transitioningBackToShop) return;
    transitioningBackToShop = true;
    // The run is over the moment it is lost or quit: closed in the slot now, so that leaving the
    // game before the shop's next save cannot bring it back. The loss flag is raised after this
    // save, which would otherwise take it, so the shop still sees the loss and records it.
    if (auto slot = SaveUtility::GetStoredSlot(SceneCommunicatorUtility::currentSaveIndex);
        slot && slot->cardGameIslandSavedState && slot->cardGameIslandSavedState->onCardGameIsland) {
        // With this lowered, IsLoadingCgiState refuses the record, and the next visit starts a new
        // run.
        slot->cardGameIslandSavedState->onCardGameIsland = false;
        lastSave = SaveUtility::SaveGame(slot);
    }
    SceneCommunicatorUtility::continueGame = true;
    SceneCommunicatorUtility::triggerIslandLossCutscene = true;
    // Comes last, after the save and the flags that the next scene relies on.
    switchScene(SceneUtility::Scene::ZedoRoda);
}

void IslandManager::EncounteredOpponent(const std::string& name) {
    // Keeps each name once, in the order of first meeting. The list reaches the slot with the next
    // SaveCgiState.
    for (const auto& met : charactersEncountered)
        if (met == name) return;
    charactersEncountered.push_back(name);
}
