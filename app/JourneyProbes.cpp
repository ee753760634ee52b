/*
 * Registers named read-outs of the running game with the script player, each a callback that
 * returns its value as text when asked. Those that need a manager or a scene object look it up
 * again at every call, so no pointer into a scene outlives a scene change. Most go through one
 * wrapper that finds the manager and answers "none" when it is absent; the rest search the scene
 * or ask static state themselves. The only values kept in the callbacks are the reader functions
 * and a slot number.
 */
#include "app/JourneyProbes.h"

#include <cmath>
#include <string>

#include "devtools/CardCreationManager.h"
#include "devtools/DevToolsManager.h"
#include "devtools/SetCreationManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputScriptPlayer.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/cards/InventoryManager.h"
#include "game/cards/LetterCollision.h"
#include "game/cards/MailBooster.h"
#include "game/cards/MailManager.h"
#include "game/cards/OwnedCardsUIManager.h"
#include "game/core/ManagerUtility.h"
#include "game/dialogue/DialogueRunner.h"
#include "game/dialogue/DialogueUI.h"
#include "game/events/BountyBoard.h"
#include "game/flow/GameStateManager.h"
#include "game/flow/GameTurnManager.h"
#include "game/market/MarketplaceManager.h"
#include "game/room/RodedoveManager.h"
#include "game/shop/CardsForSaleManager.h"
#include "game/shop/CustomerManager.h"
#include "game/shop/ReputationManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/UIStateManager.h"
#include "island/CardBattleManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameUiManager.h"
#include "island/IslandManager.h"
#include "island/IslandMapManager.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "engine/render/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/flow/PlayerOptionsManager.h"
#include "game/flow/SaveSlotManager.h"
#include "game/room/AudioCatalogue.h"
#include "game/room/AudioManager.h"
#include "engine/audio/AudioMixer.h"
#include "publisher/Controller.h"
#include "publisher/CogMenu.h"
#include "publisher/LoginKeyboard.h"
#include "publisher/RateMeManager.h"

namespace {

// A manager of the running scene, or nullptr while none is up (between scenes).
template <typename T>
T* Find() {
    return ManagerUtility::FindManager<T>();
}

// Wraps a reader of one manager as a probe, so that the reader itself never has to deal with a
// missing manager. The reader gets a reference, valid for that call only.
template <typename T, typename F>
engine::InputScriptPlayer::Probe From(F read) {
    // The reader is captured by copy because the probe runs long after this function's parameter
    // is gone; the lookup sits inside the lambda so that it finds the manager of whatever scene is
    // up by then.
    return [read] {
        T* manager = Find<T>();
        // Both arms need a common type, so a reader has to return a std::string or something that
        // converts with one; numbers go through std::to_string first.
        return manager ? read(*manager) : std::string("none");
    };
}

// An object of the room on the screen, as "x,y" from the top left, through the camera the cursor
// casts through; "none" without one.
std::string OnScreen(const engine::GameObject& object) {
    // The cursor manager is asked for its camera on each call, so the point follows a camera
    // change. No cursor manager and no camera both end in "none".
    CursorManager* cursor = Find<CursorManager>();
    engine::Camera* camera = cursor ? cursor->CurrentCamera() : nullptr;
    if (!camera) return "none";
    const engine::Vector3 p = camera->WorldToScreenPoint(object.transform()->position());
    // Screen points count y from the bottom, the answer counts it from the top: with a height of
    // 720, a point at y 200 is reported as 520. Nothing is clamped, so an object outside the view
    // gives coordinates outside the window.
    return std::to_string(std::lround(p.x)) + "," +
           std::to_string(std::lround(static_cast<float>(engine::Screen::height()) - p.y));
}

// The login scene's view on screen, by its name in the controller's table.
std::string LoginView() {
    // The view's id is cast to an index into this table, so the names must stay in the order of
    // the id values: 0 is "Loading", 10 is "UpdateGame". A new id needs its name at the matching
    // position.
    static constexpr const char* kNames[] = {"Loading",       "Login",       "LoginLanding", "LoginEmail",
                                             "LoginPhone",    "LoginOTP",    "CreateLanding", "CreateEmail",
                                             "CreatePhone",   "CreateOTP",   "UpdateGame"};
    const auto all = engine::GameObject::FindObjectsOfType<QLVintaroDemo::Controller>(false);
    // The emptiness test has to come first, as front() on an empty list is undefined.
    if (all.empty() || !all.front()->currentView) return "none";
    // The controller holds the current view but not its id, so the id is found backwards, by
    // comparing the view with each entry of the table.
    for (const auto& [id, view] : all.front()->views)
        if (view == all.front()->currentView) return kNames[static_cast<int>(id)];
    // Reached when the current view is not entered in the controller's table.
    return "none";
}

// The card table's match: its phase, its battle stage, whose turn, the player's cards.
std::string PhaseName(const CardGameIsland::CardGameManager& game) {
    // There is no default label, which lets a compiler with enum warnings on point at a phase that
    // has no name here. Until it has one, such a phase reads "none".
    switch (game.CurrentGameState()) {
        case CardGameIsland::CardGameManager::CardGameState::MainPhase:
            return "Main";
        case CardGameIsland::CardGameManager::CardGameState::Battle:
            return "Battle";
        case CardGameIsland::CardGameManager::CardGameState::EndPhase:
            return "End";
    }
    return "none";
}

// The table's probes read "none" outside a match scene, since their managers are not found there.
// GetState(true) is the player's side and GetState(false) the opponent's.
void AddTableProbes(engine::InputScriptPlayer& player) {
    using CardGameIsland::CardGameManager;
    player.AddProbe("phase", From<CardGameManager>([](CardGameManager& m) { return PhaseName(m); }));
    player.AddProbe("side", From<CardGameManager>([](CardGameManager& m) {
                        return std::string(m.PlayersTurn() ? "player" : "opponent");
                    }));
    // The battle stage is given as the number of its enum value, not as a name, so reordering that
    // enum changes what a journey has to compare with.
    player.AddProbe("stage", From<CardGameIsland::CardBattleManager>([](CardGameIsland::CardBattleManager& m) {
                        return std::to_string(static_cast<int>(m.CurrentBattleState()));
                    }));
    player.AddProbe("hand", From<CardGameManager>([](CardGameManager& m) { return std::to_string(m.GetState(true).hand.size()); }));
    player.AddProbe("creatures",
                    From<CardGameManager>([](CardGameManager& m) { return std::to_string(m.GetState(true).creatures.size()); }));
    player.AddProbe("supports",
                    From<CardGameManager>([](CardGameManager& m) { return std::to_string(m.GetState(true).supports.size()); }));
    player.AddProbe("trophies",
                    From<CardGameManager>([](CardGameManager& m) { return std::to_string(m.GetState(true).trophies); }));
    player.AddProbe("opponentTrophies",
                    From<CardGameManager>([](CardGameManager& m) { return std::to_string(m.GetState(false).trophies); }));
    // The result is worked out from the trophies once the match is finished: 20 against 14 is
    // "won", 14 against 20 is "lost". Equal counts also read "lost", because only a strictly
    // higher count wins.
    player.AddProbe("match", From<CardGameManager>([](CardGameManager& m) {
                        if (!m.GameFinished()) return std::string("playing");
                        return std::string(m.GetState(true).trophies > m.GetState(false).trophies ? "won" : "lost");
                    }));
    // A drag still in progress reads "no" even while interaction is allowed, so waiting for "yes"
    // also waits for the previous card to be let go.
    player.AddProbe("canAct", From<CardGameIsland::CardGameUiManager>([](CardGameIsland::CardGameUiManager& m) {
                        return std::string(m.PlayerCanInteract() && !m.IsCurrentlyDraggingCard() ? "yes" : "no");
                    }));
}

void AddIslandProbes(engine::InputScriptPlayer& player) {
    player.AddProbe("island", From<IslandManager>([](IslandManager& m) {
                        // Indexed by the island's state, so the order must follow the state
                        // values: 3 is "Battle", 8 is "RemoveCardFromDeck".
                        static const char* const names[] = {"Map",     "Campfire",      "VendingMachine",
                                                            "Battle",  "ViewDeck",      "RewardsScreen",
                                                            "IntroCutscene", "ViewRules", "RemoveCardFromDeck"};
                        const auto state = m.currentState;
                        // The limits match the nine names above; -1 or 9 gives "none" instead of
                        // an index outside the table. Adding a name means raising the 8 as well.
                        return state < 0 || state > 8 ? std::string("none") : std::string(names[state]);
                    }));
    player.AddProbe("mapState", From<CardGameIsland::IslandMapManager>([](CardGameIsland::IslandMapManager& m) {
                        // The state is used as an index with no range test, so this table must
                        // hold a name for every map state, in the order of their values: 1 is
                        // "Travelling".
                        static const char* const names[] = {"Waiting", "Travelling", "Resolving", "Preview",
                                                            "Dialogue"};
                        return std::string(names[static_cast<int>(m.CurrentState())]);
                    }));
    player.AddProbe("node", From<CardGameIsland::IslandMapManager>([](CardGameIsland::IslandMapManager& m) {
                        // Before a current node is set the answer is "none", which keeps it apart
                        // from a node whose id is 0.
                        return m.CurrentNode() ? std::to_string(m.CurrentNode()->id) : std::string("none");
                    }));
}

}  // namespace

// main calls this before it registers or loads the game's scenes, so nothing may be looked up
// here, only inside the callbacks. The player is changed in place and keeps the probes.
void JourneyProbes::AddTo(engine::InputScriptPlayer& player) {
    AddTableProbes(player);
    AddIslandProbes(player);
    player.AddProbe("scene", [] {
        // Before the game's first load this can be the empty starting scene, whose name "Untitled"
        // main's first-frame notice also tests for.
        const engine::Scene* scene = engine::SceneManager::GetActiveScene();
        return scene ? scene->name() : std::string("none");
    });
    player.AddProbe("login", [] { return LoginView(); });
    // The developer scene: the part on screen, the set editor's sets and the edited card's power.
    player.AddProbe("devtools", [] {
        const auto all = engine::GameObject::FindObjectsOfType<DevToolsManager>(false);
        if (all.empty()) return std::string("none");
        const DevToolsManager& m = *all.front();
        // Tests the handle before using it, then asks for activity in the hierarchy, so a part
        // under a hidden parent counts as hidden.
        const auto shown = [](const auto& part) { return part && part->activeInHierarchy(); };
        // The first visible part wins, in the order menu, cards, sets, art. If the card editor and
        // its art selection were both visible, the answer would be "cards".
        if (shown(m.menuUI)) return std::string("menu");
        if (shown(m.cardCreationUI)) return std::string("cards");
        if (shown(m.setCreationUI)) return std::string("sets");
        if (m.cardEditor && shown(m.cardEditor->artSelectionUI)) return std::string("art");
        return std::string("none");
    });
    player.AddProbe("setCount", [] {
        const auto all = engine::GameObject::FindObjectsOfType<SetCreationManager>(false);
        // An editor with no sets answers "0"; "none" means that there is no set editor at all.
        return all.empty() ? std::string("none") : std::to_string(all.front()->setObjects.size());
    });
    player.AddProbe("power", [] {
        const auto all = engine::GameObject::FindObjectsOfType<CardCreationManager>(false);
        // The short-circuit order matters: the list is tested before front(), and the current card
        // before its power is read.
        return all.empty() || !all.front()->GetCurrentCard() ? std::string("none")
                                                             : std::to_string(all.front()->GetCurrentCard()->power);
    });
    player.AddProbe("busy", [] {
        const auto all = engine::GameObject::FindObjectsOfType<QLVintaroDemo::Controller>(false);
        // Answers "no" when there is no login controller or no load signal, so unlike most probes
        // it never reads "none" and can be waited on in any scene. It asks for the signal's own
        // active flag, not the hierarchy's.
        return std::string(!all.empty() && all.front()->LoadSignal && all.front()->LoadSignal->activeSelf() ? "yes" : "no");
    });
    player.AddProbe("keyboard", [] {
        const auto all = engine::GameObject::FindObjectsOfType<LoginKeyboard>(false);
        return std::string(all.empty() ? "none" : all.front()->open() ? "open" : "closed");
    });
    // The pop-up over the screen, if any: the rate prompt or an account question.
    player.AddProbe("popup", [] {
        // The rate prompt is tested first and hides a question that is up at the same time.
        if (!engine::GameObject::FindObjectsOfType<Quillory::RateMeExperience::RateMeView>(false).empty()) return std::string("rate");
        // A question can show in two ways: as an object of this name, or as a menu that reports it
        // is asking. Both read the same to a journey.
        if (engine::GameObject::Find("AccountQuestion")) return std::string("question");
        for (CogMenu* menu : engine::GameObject::FindObjectsOfType<CogMenu>(false))
            if (menu->asking()) return std::string("question");
        return std::string("none");
    });
    player.AddProbe("state", From<UIStateManager>(
                                 [](UIStateManager& m) { return UIStateManager::StateName(m.GetCurrentState()); }));
    player.AddProbe("day", From<GameTurnManager>([](GameTurnManager& m) { return std::to_string(m.CurrentTurn()); }));
    player.AddProbe("turn", From<GameTurnManager>([](GameTurnManager& m) {
                        // The names are spelled out here, so a journey's text does not depend on
                        // the enum's numbers; a state without a case reads "none".
                        switch (m.GetTurnState()) {
                            case GameTurnManager::TurnState::Morning:
                                return std::string("Morning");
                            case GameTurnManager::TurnState::OpenShop:
                                return std::string("OpenShop");
                            case GameTurnManager::TurnState::Evening:
                                return std::string("Evening");
                        }
                        return std::string("none");
                    }));
    player.AddProbe("hour",
                    From<GameTurnManager>([](GameTurnManager& m) { return std::to_string(m.GetCurrentTime()); }));
    // The pause flag is static, so this works without a manager and answers "no", never "none",
    // between scenes.
    player.AddProbe("paused", [] { return std::string(GameStateManager::IsPaused() ? "yes" : "no"); });
    player.AddProbe("money", From<InventoryManager>([](InventoryManager& m) { return m.balance.ToString(); }));
    // What a conversation waits for: "revealing" a line, "line" (shown whole, and the continue
    // arrow takes a press), "options" (they take a press), "followup" (the offer after a
    // character's talk: its two buttons take a press), "between" lines, or "none" when no
    // conversation runs.
    player.AddProbe("dialogue", [] {
        const DialogueRunner* runner = Find<DialogueRunner>();
        const DialogueUI* ui = Find<DialogueUI>();
        // Only the missing UI ends the probe this early; a missing runner is left until after the
        // follow-up test, which needs the UI alone.
        if (!ui) return std::string("none");
        const auto shown = [](const auto& button) { return button && button->gameObject()->activeInHierarchy(); };
        // This must come before the runner test: the offer stands after the talk, when the runner
        // may have stopped, and would otherwise read "none".
        if (shown(ui->skipSecondaryEventButton) && ui->CanSelectButton()) return std::string("followup");
        if (!runner || !runner->isDialogueRunning()) return std::string("none");
        // Tested before the button check, so that a line still being revealed is not reported as
        // "between".
        if (ui->dialogueRendering) return std::string("revealing");
        // Past this point the buttons take a press, which both "options" and "line" promise.
        if (!ui->CanSelectButton()) return std::string("between");
        if (ui->waitingForOptionSelection) return std::string("options");
        const engine::GameObject* next = ui->continueButton.Get();
        // Once the next line has been requested the old one no longer counts as waiting, so the
        // answer turns to "between" and a journey does not press twice for the same line.
        const bool waiting = ui->dialogueDisplaying && !ui->userRequestedNextLine && next && next->activeInHierarchy();
        return std::string(waiting ? "line" : "between");
    });
    player.AddProbe(
        "cards", From<InventoryManager>([](InventoryManager& m) { return std::to_string(m.GetPlayerCards().size()); }));
    player.AddProbe("stands", From<CardsForSaleManager>([](CardsForSaleManager& m) {
                        int filled = 0;
                        // A stand with nothing for sale stays in the map with a null listing, so
                        // the map's size would count too many. Each comparison adds 0 or 1: four
                        // stands, one of them null, give 3.
                        for (const auto& [stand, listing] : m.listings) filled += listing != nullptr;
                        return std::to_string(filled);
                    }));
    player.AddProbe("customers", From<CustomerManager>([](CustomerManager& m) {
                        return std::to_string(m.GetCustomersInStore().size());
                    }));
    // Who waits at the checkout to be served: "buyer" (carrying a card), "talker", or "none".
    player.AddProbe("counter", From<CustomerManager>([](CustomerManager& m) {
                        const auto checkout = m.GetWaypoint(Types::WaypointCategory::Checkout);
                        for (const auto& c : m.GetCustomersInStore()) {
                            // A customer counts only when waiting to be served and standing at the
                            // checkout; one who waits elsewhere is passed over. The null tests
                            // come before Equals, which dereferences both waypoints.
                            if (c->Routine() != Types::CustomerRoutine::WaitingToBeServed || !checkout ||
                                !c->currentWaypoint || !c->currentWaypoint->Equals(*checkout))
                                continue;
                            // Returns for the first match in the store's list, so with several at
                            // the checkout only that one is described.
                            return std::string(c->carryingCard ? "buyer" : "talker");
                        }
                        return std::string("none");
                    }));
    player.AddProbe("cart",
                    From<MarketplaceManager>([](MarketplaceManager& m) { return std::to_string(m.cart.size()); }));
    player.AddProbe("incoming",
                    From<MailManager>([](MailManager& m) { return std::to_string(m.incomingMail.size()); }));
    player.AddProbe("mailbox", From<MailManager>([](MailManager& m) { return std::to_string(m.recievedMail.size()); }));
    // Where the game's cursor stands, in window pixels from the top left ("640,360").
    player.AddProbe("cursor", From<CursorManager>([](CursorManager& m) {
                        const engine::GameObject* cursor = m.cursorObject.Get();
                        if (!cursor) return std::string("none");
                        // The cursor object's position is already in screen pixels, so no camera
                        // is involved and only y is turned over: at height 720, a y of 200 reads
                        // 520.
                        const engine::Vector3 p = cursor->transform()->position();
                        return std::to_string(std::lround(p.x)) + "," +
                               std::to_string(std::lround(static_cast<float>(engine::Screen::height()) - p.y));
                    }));
    // Whether the bird on the counter waits to say something: "ready" or "quiet".
    player.AddProbe("bird", From<RodedoveManager>(
                                [](RodedoveManager& m) { return std::string(m.dialogueReady ? "ready" : "quiet"); }));
    // Where the mail view's next card to take, its parcel and its booster stand on the screen
    // ("x,y" from the top left), or "none".
    player.AddProbe("mailcard", [] {
        MailManager* mail = Find<MailManager>();
        if (!mail) return std::string("none");
        // The handles are tested one by one, as a card may be gone or hidden while its entry
        // remains; the first active one in list order is the answer.
        for (const auto& element : mail->renderedCards)
            if (const engine::GameObject* card = element.Get(); card && card->activeInHierarchy())
                return OnScreen(*card);
        return std::string("none");
    });
    player.AddProbe("mailparcel", [] {
        const auto* parcel = engine::GameObject::FindObjectOfType<LetterCollision>();
        // The null test guards gameObject(), and a parcel that exists but is hidden reads "none"
        // like a missing one.
        return parcel && parcel->gameObject()->activeInHierarchy() ? OnScreen(*parcel->gameObject())
                                                                   : std::string("none");
    });
    player.AddProbe("mailbooster", [] {
        const auto* booster = engine::GameObject::FindObjectOfType<MailBooster>();
        return booster && booster->gameObject()->activeInHierarchy() ? OnScreen(*booster->gameObject())
                                                                     : std::string("none");
    });
    // The collection's tab on the screen's edge ("x,y" from the top left; where a finger reaches
    // it is higher up than where the mouse does), or "none" while it is hidden.
    player.AddProbe("collection", From<OwnedCardsUIManager>([](OwnedCardsUIManager& m) {
                        for (const auto& handle : m.toggleOnOwnedCardsOpen) {
                            const engine::GameObject* tab = handle.Get();
                            const auto* rect = tab ? tab->GetComponent<engine::RectTransform>() : nullptr;
                            // Entries that are gone, hidden or without a rectangle are skipped, so
                            // the answer comes from the first visible one.
                            if (!rect || !tab->activeInHierarchy()) continue;
                            const engine::Rect r = rect->worldRect();
                            // The middle of the rectangle, with y turned over: x 1200, y 400,
                            // width 80 and height 100 on a 720 high screen give "1240,270".
                            return std::to_string(std::lround(r.x + r.width * 0.5f)) + "," +
                                   std::to_string(std::lround(static_cast<float>(engine::Screen::height()) -
                                                              (r.y + r.height * 0.5f)));
                        }
                        return std::string("none");
                    }));
    // The conversation's continue arrow on the screen ("x,y" from the top left), or "none".
    player.AddProbe("continueArrow", [] {
        const DialogueUI* ui = Find<DialogueUI>();
        const engine::GameObject* next = ui ? ui->continueButton.Get() : nullptr;
        // A hidden arrow has a position too, so without the activity test a journey could be sent
        // to press where nothing shows.
        if (!next || !next->activeInHierarchy()) return std::string("none");
        // On a root canvas a button's world position is its place in screen pixels.
        const engine::Vector3 p = next->transform()->position();
        return std::to_string(std::lround(p.x)) + "," +
               std::to_string(std::lround(static_cast<float>(engine::Screen::height()) - p.y));
    });
    player.AddProbe(
        "phone", From<BountyBoard>([](BountyBoard& m) { return std::string(m.phoneRinging ? "ringing" : "quiet"); }));
    player.AddProbe("band", From<ReputationManager>([](ReputationManager& m) {
                        const auto* bracket = m.GetCurrentBracket();
                        return bracket ? bracket->bracketName : std::string("none");
                    }));
    player.AddProbe("focus", From<ControllerManager>([](ControllerManager& m) {
                        // "none" stands for both no controller manager and no focus; otherwise the
                        // answer is the name of the focused object.
                        const auto* node = m.CurrentlyFocussedSelectable();
                        return node ? node->gameObject()->name() : std::string("none");
                    }));
    player.AddProbe("language", [] { return EnumName(LocalisationUtility::GetLanguage()); });
    // The option as the player set it; "masterLevel" below reads what the mixer holds, so the pair
    // shows whether a change of the setting reached the sound.
    player.AddProbe("masterVolume", From<PlayerOptionsManager>([](PlayerOptionsManager& m) {
                        return std::to_string(m.GetOption(PlayerOptionsManager::PlayerOption::MasterVolume));
                    }));
    player.AddProbe("masterLevel", [] {
        float level = 0.0f;
        // GetFloat fills level only as an output, so its result decides first whether there is a
        // value to report.
        if (!AudioCatalogue::Mixer()->GetFloat("MasterVolume", level)) return std::string("none");
        // The comparison is exact, so "silent" appears only when the mixer holds that very
        // constant. Other levels are printed with six decimals, as in "-6.500000", and a check has
        // to expect that form.
        return level == AudioManager::kSilence ? std::string("silent") : std::to_string(level);
    });
    // Makes "slot1" to "slot3". The number is captured by copy, since the loop variable is gone by
    // the time a probe runs.
    for (int slot = 1; slot <= 3; ++slot)
        player.AddProbe("slot" + std::to_string(slot), From<SaveSlotManager>([slot](SaveSlotManager& m) {
                            // Slots count from 1 and the texts from 0, so slot 3 reads index 2.
                            // With only two texts in the list that index fails the size test below
                            // and the answer is "none".
                            const auto index = static_cast<std::size_t>(slot - 1);
                            const engine::Text* text = index < m.saveSlotTexts.size() ? m.saveSlotTexts[index].Get() : nullptr;
                            return text ? text->text() : std::string("none");
                        }));
    player.AddProbe("reputation",
                    From<ReputationManager>([](ReputationManager& m) { return std::to_string(m.GetReputation()); }));
}
