#pragma once
// The island's card table as its scene builds it, with a match opened at it, driven through the
// real loop by a mouse, a finger or a controller.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/ControllerActions.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/ManagerUtility.h"
#include "game/core/RandomUtility.h"
#include "game/ui/ControllerManager.h"
#include "game/ui/CursorManager.h"
#include "game/ui/GenericUIButton.h"
#include "island/CardBattleManager.h"
#include "island/CardGameManager.h"
#include "island/CardGameUiManager.h"
#include "island/CardInHandCollider.h"
#include "island/IslandInventoryManager.h"
#include "island/PlayingCardHandler.h"
#include "scenes/CardGameIslandScene.h"
#include "scenes/GameScenes.h"
#include "engine/render/ScreenCapture.h"
#include "support/LoggedErrors.h"
#include "support/OffscreenWindow.h"
#include "support/TestOutput.h"
#include "support/ShopProcessState.h"
#include "support/StepUntil.h"
#include "support/TempFolder.h"

namespace cardtable {

using CardGameIsland::CardBattleManager;
using CardGameIsland::CardGameManager;
using CardGameIsland::CardGameUiManager;
using CardGameIsland::CardInHandCollider;
using CardGameIsland::PlayingCardHandler;
using Phase = CardGameManager::CardGameState;
using Stage = CardBattleManager::CardBattleUiState;

enum class Device { Mouse, Touch, Controller };

inline const char* DeviceName(Device d) {
    switch (d) {
        case Device::Mouse:
            return "Mouse";
        case Device::Touch:
            return "Touch";
        case Device::Controller:
            return "Controller";
    }
    return "?";
}

// A deck that wins: blue cards of power 8 and 4, every one a support for every other.
inline std::vector<std::int32_t> StrongDeck() {
    return {34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 34, 33, 33, 33, 33, 50, 50, 50, 50};
}
// A match the strong deck wins: its creatures' ability (Tempest) is the arena's, +3 power.
inline CardGameIslandScene::TableMatch WinningMatch(std::int32_t scoreToWin) {
    CardGameIslandScene::TableMatch match;
    match.playerDeck = StrongDeck();
    match.scoreToWin = scoreToWin;
    match.modifierAbility = 4;
    match.modifierAmount = 3;
    return match;
}
// A deck that loses: power-1 cards of five colours, none a support for another.
inline std::vector<std::int32_t> WeakDeck() {
    return {5, 1, 3, 22, 6, 29, 10, 7, 44, 38, 42, 25, 36, 5, 1, 3, 22, 6, 29, 10};
}

struct CardTableFixture : ::testing::Test {
    testsupport::LoggedErrorCheck loggedErrors;
    testsupport::TempFolder saves;
    std::unique_ptr<engine::test::HeadlessGame> game;
    std::unique_ptr<engine::SdlWindow> window;
    Device device = Device::Mouse;
    // What the player did, for a failure's message.
    std::vector<std::string> moves;
    std::string Moves() const {
        std::string out;
        for (const auto& m : moves) out += m + "\n";
        return out;
    }
    void Note(const std::string& what) {
        moves.push_back("turn " + std::to_string(Game().CurrentTurn()) + " " + what + " (trophies " +
                        std::to_string(Side(true).trophies) + " : " + std::to_string(Side(false).trophies) + ")");
    }

    void SetUp() override { Reset(); }
    void TearDown() override {
        loggedErrors.Verify();
        engine::SceneManager::Reset();
        if (game) game->SetRenderSystem(nullptr);
        game.reset();
        window.reset();
        Reset();
    }
    void Reset() {
        testsupport::ResetShopProcessState(saves.path());
        RandomUtility::ResetForTests(true, 4321);
        CardGameIslandScene::tableMatch.reset();
        CardGameManager::scoreToWin = 20;
        CardGameManager::playAreaLimit = 5;
    }

    // Opens the table with the match; drawn into memory when `drawn`, for screenshots.
    void Open(CardGameIslandScene::TableMatch match, bool drawn = false) {
        CardGameIslandScene::tableMatch = match;
        game = std::make_unique<engine::test::HeadlessGame>(1.0f / 30.0f);
        if (drawn) {
            window = testsupport::OffscreenWindow();
            game->SetRenderSystem(window.get());
        }
        GameScenes::RegisterAll();
        CardGameIslandScene::Register();
        game->Start();
        engine::SceneManager::LoadScene("cardGameIsland");
        game->Step(2);
        if (device == Device::Controller) TakeUpTheController();
    }

    // The next frame, drawn into the test output folder under the name.
    void Shoot(const std::string& name) {
        game->Step();
        std::string error;
        ASSERT_TRUE(engine::ScreenCapture::CaptureScreenshot(testsupport::TestOutputPath(name), &error)) << error;
    }

    CardGameUiManager& Table() { return *ManagerUtility::GetManager<CardGameUiManager>(); }
    CardGameManager& Game() { return *ManagerUtility::GetManager<CardGameManager>(); }
    CardBattleManager& Battle() { return *ManagerUtility::GetManager<CardBattleManager>(); }
    CardGameManager::PlayerCardGameState& Side(bool player) { return Game().GetState(player); }
    ControllerManager& Controller() { return *ManagerUtility::GetManager<ControllerManager>(); }

    template <class F>
    bool StepUntil(F done, float limit = 60.0f) {
        testsupport::StepUntil(*game, done, limit);
        return done();
    }
    void Seconds(float s) { game->StepSeconds(s); }
    bool PlayersMain(float limit = 120.0f) {
        return StepUntil([&] { return Game().PlayersTurn() && Game().CurrentGameState() == Phase::MainPhase &&
                                      Table().HandCards().size() == Side(true).hand.size() && Table().PlayerCanInteract(); },
                         limit);
    }

    // ---- Where things are on the screen ----
    static bool Shown(const engine::Ref<engine::GameObject>& object) {
        return object.Get() && object.Get()->activeInHierarchy();
    }
    engine::Vector2 ScreenOfWorld(const engine::Vector3& world) {
        const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    engine::Vector2 ScreenOf(const PlayingCardHandler& slot) { return ScreenOfWorld(slot.transform()->position()); }
    static engine::Vector2 ScreenOfUi(const engine::GameObject& element) {
        const engine::Vector3 p = element.transform()->position();
        return {p.x, p.y};
    }
    engine::Vector2 DropPoint(bool creatures) {
        auto* box = (creatures ? Table().creatureDropAreaCollider : Table().supportDropAreaCollider).Get();
        return ScreenOfWorld(box->transform()->position());
    }

    // ---- The player's hands ----
    void PointerDown(engine::Vector2 at) {
        auto& in = game->input();
        in.MoveMouseTo(at);
        if (device == Device::Touch) in.TouchDown(1, at);
        in.held().mouseFromTouch = device == Device::Touch;
        in.SetMouseButton(0, true);
    }
    void PointerMove(engine::Vector2 at) {
        auto& in = game->input();
        in.MoveMouseTo(at);
        in.held().mouseFromTouch = device == Device::Touch;
        if (device == Device::Touch) in.TouchMove(1, at);
    }
    void PointerUp() {
        auto& in = game->input();
        if (device == Device::Touch) in.TouchUp(1);
        in.SetMouseButton(0, false);
    }
    // A glide from one point to another, one frame a step.
    void Glide(engine::Vector2 from, engine::Vector2 to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(frames)));
            game->Step();
        }
    }
    void Tap(engine::Vector2 at) {
        PointerMove(at);
        game->Step(2);
        PointerDown(at);
        game->Step(3);
        PointerUp();
        game->Step(3);
    }
    void TakeUpTheController() {
        game->input().ConnectController();
        game->input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.5f);
        game->Step(2);
        game->input().SetAxis(engine::ActionAxis::LeftStickHorizontal, 0.0f);
        game->Step(2);
    }
    void Press(engine::ActionButton button, int frames = 2) {
        game->input().SetButton(button, true);
        game->Step(frames);
        game->input().SetButton(button, false);
        game->Step(3);
    }
    DirectionalSelectableForController* Focused() { return Controller().CurrentlyFocussedSelectable(); }

    // Plays the hand card at `index` to an area as the device does: a mouse presses on the card,
    // drags it onto the area and lets go; a finger swipes it up out of the hand and lifts over
    // the area; a controller picks it up with select and drops it on the area it moves to.
    void PlayFromHand(std::size_t index, bool creatures) {
        const auto cards = Table().HandCards();
        ASSERT_LT(index, cards.size());
        CardInHandCollider* card = cards[index];
        if (device == Device::Controller) {
            Controller().SetFocusForDirectionalEvents(card);
            game->Step(2);
            Press(engine::ActionButton::SelectButton);
            if (!creatures) Press(engine::ActionButton::DPadDown);
            Press(engine::ActionButton::SelectButton);
            game->Step(6);
            return;
        }
        const engine::Vector2 at = ScreenOfUi(*card->gameObject());
        const engine::Vector2 drop = DropPoint(creatures);
        PointerMove(at);
        game->Step(3);
        PointerDown(at);
        game->Step(2);
        if (device == Device::Touch) Glide(at, at + engine::Vector2(0, 260), 8);
        Glide(device == Device::Touch ? at + engine::Vector2(0, 260) : at, drop, 12);
        game->Step(2);
        PointerUp();
        game->Step(6);
    }

    // Chooses a slot in a battle: the pointer taps it, the controller moves along its row to it
    // from where the stage put the focus and selects it.
    void ChooseSlot(PlayingCardHandler& slot) {
        if (device != Device::Controller) {
            Tap(ScreenOf(slot));
            return;
        }
        Controller().SetFocusForDirectionalEvents(&slot);
        game->Step(2);
        Press(engine::ActionButton::SelectButton);
    }

    // Presses a screen button: the pointer taps it; the controller uses the table's mapping
    // (alt-select for the next-phase, pass and Mango confirm buttons, back for the cancels,
    // the top face button for Mango), or focuses and selects the others.
    void PressScreenButton(engine::GameObject& button) {
        if (device != Device::Controller) {
            const engine::Rect r = button.GetComponent<engine::RectTransform>()->worldRect();
            Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
            return;
        }
        auto& t = Table();
        if (&button == t.nextPhaseButton.Get() || &button == t.passBattleButton.Get() ||
            &button == t.mangoConfirmButton.Get()) {
            Press(engine::ActionButton::AltSelect);
        } else if (&button == t.cancelButton.Get() ||
                   (t.mangoCancelButton.Get() && &button == t.mangoCancelButton.Get()->gameObject())) {
            Press(engine::ActionButton::BackButton);
        } else if (&button == t.mangoButtonParent.Get()) {
            Press(engine::ActionButton::TopFaceButton);
        } else {
            Controller().SetFocusForDirectionalEvents(button.GetComponent<MwButtons::GenericUIButton>());
            game->Step(2);
            Press(engine::ActionButton::SelectButton);
        }
    }
    // ---- A player who plays the match ----

    // Waits for the next moment the player can act (or the end of the match) and acts in it:
    // in the Main phase plays creatures and supports and moves on to the battles; in a battle
    // attacks the weakest opponent creature with its strongest ready one and answers with the
    // supports of its colour, passing when it has none; in the End phase waits. False when the
    // match stalled.
    bool PlayOneMove(bool* mangoToUse = nullptr) {
        if (!StepUntil([&] { return Game().GameFinished() || (Table().PlayerCanInteract() && Steady()); }, 180.0f))
            return false;
        if (Game().GameFinished()) return true;
        if (Game().CurrentGameState() == Phase::MainPhase) {
            if (mangoToUse && *mangoToUse && Table().HandCards().size() >= 3 && Shown(Table().mangoButtonParent)) {
                Note("mango");
                UseMango();
                *mangoToUse = false;
                return true;
            }
            int plays = 0;
            while (plays < 2 && !Table().HandCards().empty() && Side(true).creatures.size() < 5) {
                Note("creature");
                PlayFromHand(0, true);
                ++plays;
            }
            if (!Table().HandCards().empty() && Side(true).supports.size() < 5) {
                Note("support");
                PlayFromHand(0, false);
            }
            if (!StepUntil([&] { return Shown(Table().nextPhaseButton); }, 5.0f)) return false;
            Note("to battle");
            PressScreenButton(*Table().nextPhaseButton.Get());
            return true;
        }
        if (Game().CurrentGameState() != Phase::Battle) return true;
        switch (Battle().CurrentBattleState()) {
            case Stage::WaitingForPlayerToPickAttackingCreature: {
                // The pairing that leads by the most; none worth fighting ends the turn.
                PlayingCardHandler* attacker = nullptr;
                PlayingCardHandler* target = nullptr;
                std::int32_t best = 0;
                for (auto* mine : Row(true, false)) {
                    if (!mine->cardInSpot || mine->exhausted) continue;
                    for (auto* theirs : Row(false, false)) {
                        if (!theirs->cardInSpot) continue;
                        const std::int32_t gap = Gap(Alone(mine->card), Alone(theirs->card));
                        if (gap > best) {
                            best = gap;
                            attacker = mine;
                            target = theirs;
                        }
                    }
                }
                if (!attacker) {
                    Note("end turn");
                    PressScreenButton(*Table().nextPhaseButton.Get());
                    return true;
                }
                Note("attack with " + attacker->card->card->name);
                chosenTarget_ = target;
                ChooseSlot(*attacker);
                return true;
            }
            case Stage::WaitingForPlayerToPickOpponentCreature: {
                PlayingCardHandler* target = chosenTarget_;
                if (!target || !target->cardInSpot)
                    for (auto* slot : Row(false, false))
                        if (slot->cardInSpot) target = slot;
                if (target) {
                    Note("target " + target->card->card->name);
                    ChooseSlot(*target);
                }
                return true;
            }
            case Stage::WaitingForPlayerToPickSupport: {
                // The support and its use that bring the player ahead (or nearer), else a pass.
                const auto& mine = Battle().PlayerBattleState();
                const auto& theirs = Battle().OpponentBattleState();
                const std::int32_t now = Gap(mine, theirs);
                PlayingCardHandler* pick = nullptr;
                bool asPower = true;
                std::int32_t best = now;
                for (auto* slot : Row(true, true)) {
                    if (!slot->cardInSpot || !slot->Selectable()) continue;
                    for (bool power : {true, false}) {
                        CardBattleManager::CardBattleState trial(
                            mine.creature, std::make_shared<CardBattleManager::SupportList>(*mine.supports));
                        trial.supports->push_back({slot->card, power ? CardBattleManager::CardBattleSupportType::AddPower
                                                                     : CardBattleManager::CardBattleSupportType::TakeAbility});
                        const std::int32_t gap = Gap(trial, theirs);
                        if (gap > best) {
                            best = gap;
                            pick = slot;
                            asPower = power;
                        }
                    }
                }
                if (pick) {
                    Note(std::string("support ") + pick->card->card->name + (asPower ? " for power" : " for its ability"));
                    ChooseSlot(*pick);
                    if (!StepUntil([&] { return Shown(Table().selectSupportTypeParent); }, 2.0f)) return false;
                    ChooseSupportType(asPower);
                    return true;
                }
                Note("pass");
                PressScreenButton(*Table().passBattleButton.Get());
                return true;
            }
            default:
                return true;
        }
    }
    static CardBattleManager::CardBattleState Alone(const CardGameIsland::CardRef& creature) {
        return CardBattleManager::CardBattleState(creature, std::make_shared<CardBattleManager::SupportList>());
    }
    std::int32_t Gap(const CardBattleManager::CardBattleState& mine, const CardBattleManager::CardBattleState& theirs) {
        return mine.GetCurrentAdvantage(theirs, Game()) - theirs.GetCurrentAdvantage(mine, Game());
    }
    PlayingCardHandler* chosenTarget_ = nullptr;

    // The table has settled: no drag, no hand layout in motion, the pass shown where it belongs.
    bool Steady() {
        const auto& t = Table();
        if (t.IsCurrentlyDraggingCard()) return false;
        if (Game().CurrentGameState() == Phase::Battle) {
            const Stage s = Battle().CurrentBattleState();
            if (s == Stage::WaitingForPlayerToPickSupport) return Shown(t.passBattleButton) || Shown(t.selectSupportTypeParent);
            if (s == Stage::WaitingForPlayerToPickAttackingCreature) return Shown(t.nextPhaseButton);
            return true;
        }
        return Table().HandCards().size() == Side(true).hand.size();
    }
    void ChooseSupportType(bool power) {
        auto& t = Table();
        engine::GameObject* popup = t.selectSupportTypeParent.Get();
        auto* button = popup->FindChild(power ? "AsPower" : "AsAbility");
        if (device == Device::Controller) {
            Controller().SetFocusForDirectionalEvents(button->GetComponent<MwButtons::GenericUIButton>());
            game->Step(2);
            Press(engine::ActionButton::SelectButton);
            return;
        }
        const engine::Rect r = button->GetComponent<engine::RectTransform>()->worldRect();
        Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    // Mango with the first two hand cards, confirmed: they go to the discard and one card comes.
    void UseMango() {
        const std::size_t hand = Side(true).hand.size();
        const std::size_t discard = Side(true).discard.size();
        PressScreenButton(*Table().mangoButtonParent.Get());
        EXPECT_TRUE(Table().InMangoMode());
        for (int i = 0; i < 2; ++i) {
            auto cards = Table().HandCards();
            if (cards.empty()) return;
            if (device == Device::Controller) {
                Controller().SetFocusForDirectionalEvents(cards.front());
                game->Step(2);
                Press(engine::ActionButton::SelectButton);
            } else {
                Tap(ScreenOfUi(*cards.front()->gameObject()));
            }
            game->Step(3);
        }
        EXPECT_TRUE(Shown(Table().mangoConfirmButton));
        PressScreenButton(*Table().mangoConfirmButton.Get());
        EXPECT_FALSE(Table().InMangoMode());
        EXPECT_EQ(Side(true).discard.size(), discard + 2);
        StepUntil([&] { return Table().HandCards().size() == Side(true).hand.size(); }, 3.0f);
        EXPECT_EQ(Side(true).hand.size(), hand - 1) << "two given up, one drawn";
    }
    // Plays until the match is over; false when it stalled or ran past the limit of moves.
    bool PlayTheMatch(int maxMoves = 400, bool useMango = false) {
        bool mango = useMango;
        for (int i = 0; i < maxMoves && !Game().GameFinished(); ++i)
            if (!PlayOneMove(&mango)) return false;
        return Game().GameFinished();
    }

    std::vector<PlayingCardHandler*> Row(bool player, bool supports) {
        std::vector<PlayingCardHandler*> row;
        for (const auto& r : supports ? Table().Side(player).supportCards : Table().Side(player).creatureCards)
            row.push_back(r.Get());
        return row;
    }
};

}  // namespace cardtable
