// The developer performance overlay over the real shop, drawn offscreen at 1280 x 720.
#include <gtest/gtest.h>

#include "DrawnShopScene.h"
#include "ShopSceneFixture.h"
#include "devtools/PerfOverlay.h"
#include "engine/ui/Text.h"
#include "qblib/Perf/QBGamePerfStats.h"

namespace {
struct PerfOverlayOverShop : DrawnShopScene<ShopSceneFixture> {};
}  // namespace

TEST_F(PerfOverlayOverShop, ShowsTheLoopsFrameUpdateDrawAndMemoryCounters) {
    auto& stats = PerfOverlay::Create();
    game.Step(3);
    std::vector<std::string> names;
    for (const auto& s : stats.actualStats) names.push_back(s.Field->FieldName->text());
    EXPECT_EQ(names, (std::vector<std::string>{"PlayerLoop", "Main Thread", "Render Frame", "System Used Memory",
                                               "Total Used Memory", "Component Count"}));
    // A drawn shop frame takes time and the process holds memory.
    for (const auto& s : stats.actualStats) EXPECT_NE(s.Field->FieldData->text(), "0") << s.Field->FieldName->text();
    Shoot("perf_overlay_over_shop.png");
}
