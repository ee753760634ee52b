// One drawn frame of the shop scene in software at 1280 x 720, with a screen open over the room:
// the real scene as a new game shows it once the morning is under way, plus a panel of card
// tiles (art, name and price) standing for an open screen. Each case reports its frame time as
// a share of the 16.7 ms budget of 60 frames a second; the goal is a quarter of it.
//
// A case is a list of dressings applied to the loaded scene; a new kind of content in the room
// (the day's customers, say) is one more dressing and one more BENCHMARK_CAPTURE line.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Sprite.h"
#include "engine/render/sdl/SdlWindow.h"
#include "engine/testing/HeadlessGame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/cards/CardLibraryManager.h"
#include "game/core/ManagerUtility.h"
#include "game/flow/GameTurnManager.h"
#include "game/ui/UIStateManager.h"
#include "scenes/GameScenes.h"
#include "tests/support/ShopProcessState.h"
#include "tests/support/TempFolder.h"

namespace {

using engine::Color;
using engine::RectTransform;

constexpr double kFrameBudgetMs = 1000.0 / 60.0;

using Dressing = std::function<void()>;

// A screen over the room: a dark panel with a title and four rows of six card tiles.
void OpenCardScreen() {
    engine::GameObject* canvas = engine::GameObject::Find("Canvas");
    auto& panel = RectTransform::Create(*canvas, "BenchScreen");
    panel.SetSizeDelta({1500, 860});
    panel.gameObject()->AddComponent<engine::Image>().color = Color(0.1f, 0.1f, 0.14f, 0.92f);
    auto& title = RectTransform::Create(*panel.gameObject(), "Title");
    title.SetAnchors({0.5f, 1}, {0.5f, 1});
    title.SetPivot({0.5f, 1});
    title.SetSizeDelta({1400, 80});
    auto& titleText = title.gameObject()->AddComponent<engine::Text>();
    titleText.fontSize = 48;
    titleText.horizontalAlignment = engine::HorizontalAlignment::Center;
    titleText.SetText("<b>Cards for sale</b>");
    const auto& cards = CardLibraryManager::cardList;
    for (int i = 0; i < 24 && i < static_cast<int>(cards.size()); ++i) {
        auto& tile = RectTransform::Create(*panel.gameObject(), "Tile");
        tile.SetAnchors({0, 1}, {0, 1});
        tile.SetPivot({0, 1});
        tile.SetSizeDelta({220, 170});
        tile.SetAnchoredPosition({40.0f + 240.0f * (i % 6), -110.0f - 185.0f * (i / 6)});
        tile.gameObject()->AddComponent<engine::Image>().color = Color(0.25f, 0.25f, 0.3f);
        auto& art = RectTransform::Create(*tile.gameObject(), "Art");
        art.SetAnchors({0.5f, 1}, {0.5f, 1});
        art.SetPivot({0.5f, 1});
        art.SetAnchoredPosition({0, -8});
        art.SetSizeDelta({160, 120});
        art.gameObject()->AddComponent<engine::Image>().sprite = CardLibraryManager::GetCardArtSprite(*cards[static_cast<std::size_t>(i)]);
        auto& label = RectTransform::Create(*tile.gameObject(), "Name");
        label.SetAnchors({0, 0}, {1, 0});
        label.SetPivot({0.5f, 0});
        label.SetSizeDelta({-10, 36});
        auto& text = label.gameObject()->AddComponent<engine::Text>();
        text.fontSize = 20;
        text.horizontalAlignment = engine::HorizontalAlignment::Center;
        text.SetText(cards[static_cast<std::size_t>(i)]->name + " <color=#FFD54A>@" + std::to_string(5 + i) + ".00</color>");
    }
}

// The shop scene of a new game, its first morning running in the room, drawn into memory.
class DrawnShop {
public:
    explicit DrawnShop(const std::vector<Dressing>& dressings) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        testsupport::ResetShopProcessState(saves_.path());
        game_ = std::make_unique<engine::test::HeadlessGame>(1.0f / 60.0f);
        engine::SdlWindow::Options options;
        options.offscreen = true;
        options.drawEveryFrame = true;
        window_ = std::make_unique<engine::SdlWindow>(options);
        game_->SetRenderSystem(window_.get());
        GameScenes::RegisterAll();
        game_->Start();
        engine::SceneManager::LoadScene("zedoRoda");
        game_->Step(2);
        ManagerUtility::GetManager<UIStateManager>()->SwitchState(UIStateManager::UIStateType::RoomState);
        ManagerUtility::GetManager<GameTurnManager>()->TogglePauseTimeForTutorial(false);
        game_->Step(60);  // the loading blackout has faded
        for (const auto& dress : dressings) dress();
        game_->Step(2);  // glyphs drawn into the atlas, textures uploaded
    }
    ~DrawnShop() {
        engine::SceneManager::Reset();
        game_->SetRenderSystem(nullptr);
        game_.reset();
        window_.reset();
    }
    void Step() { game_->Step(); }
    std::size_t triangles() const { return window_->lastTriangleCount(); }

private:
    testsupport::TempFolder saves_;
    std::unique_ptr<engine::test::HeadlessGame> game_;
    std::unique_ptr<engine::SdlWindow> window_;
};

void BM_DrawnShopFrame(benchmark::State& state, std::vector<Dressing> dressings) {
    DrawnShop shop(dressings);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) shop.Step();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() /
                      static_cast<double>(state.iterations());
    state.counters["budget_ms"] = kFrameBudgetMs;
    state.counters["share_of_budget"] = ms / kFrameBudgetMs;
    state.counters["triangles"] = static_cast<double>(shop.triangles());
}
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room, std::vector<Dressing>{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawnShopFrame, room_and_screen, std::vector<Dressing>{OpenCardScreen})->Unit(benchmark::kMillisecond);

}  // namespace
