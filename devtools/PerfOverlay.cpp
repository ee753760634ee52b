/*
 * Builds an on-screen panel of performance figures entirely in code. Create lays out a canvas, a
 * panel with a one-column grid and a stats component, and gives that component a template row and
 * a function that makes more rows. Row serves both, so the template and the later rows share one
 * layout.
 */
#include "devtools/PerfOverlay.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "qblib/Perf/QBGamePerfStats.h"

namespace {

constexpr float kRowWidth = 570.0f, kRowHeight = 34.0f;

// Anchor and pivot both sit at the left middle, so x is the distance from the row's left edge to
// the column's.
engine::Text& Column(engine::GameObject& row, const std::string& name, float x, float width, engine::HorizontalAlignment align) {
    auto& rect = engine::RectTransform::Create(row, name);
    rect.SetAnchors({0, 0.5f}, {0, 0.5f});
    rect.SetPivot({0, 0.5f});
    rect.SetAnchoredPosition({x, 0});
    rect.SetSizeDelta({width, kRowHeight});
    auto& text = rect.gameObject()->AddComponent<engine::Text>();
    text.fontSize = 24;
    text.horizontalAlignment = align;
    text.verticalAlignment = engine::VerticalAlignment::Middle;
    text.enableWordWrapping = false;
    text.richText = false;
    text.color = engine::Color(0.85f, 1.0f, 0.85f, 1.0f);
    return text;
}

QBGamePerfStatsField* Row(engine::GameObject* parent, const std::string& name) {
    auto& rect = engine::RectTransform::Create(*parent, name);
    rect.SetSizeDelta({kRowWidth, kRowHeight});
    auto& field = rect.gameObject()->AddComponent<QBGamePerfStatsField>();
    // The columns fit the 570 wide row: name from 12 to 312, data from 312 to 442, then a gap of
    // 10 before the metric from 452 to 562.
    field.FieldName = &Column(*rect.gameObject(), "Name", 12, 300, engine::HorizontalAlignment::Left);
    field.FieldData = &Column(*rect.gameObject(), "Data", 312, 130, engine::HorizontalAlignment::Right);
    field.FieldMetric = &Column(*rect.gameObject(), "Metric", 452, 110, engine::HorizontalAlignment::Left);
    return &field;
}

}  // namespace

QBGamePerfStats& PerfOverlay::Create() {
    engine::GameObject* canvas = engine::GameObject::Create("PerfOverlay");
    canvas->AddComponent<engine::RectTransform>();
    canvas->AddComponent<engine::Canvas>().sortingOrder = 30000;
    auto& scaler = canvas->AddComponent<engine::CanvasScaler>();
    scaler.uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler.referenceResolution = {1920, 1080};

    auto& panel = engine::RectTransform::Create(*canvas, "Panel");
    // Pinned by its top left corner, so setting the size at the end extends the panel right and
    // down without moving it.
    panel.SetAnchors({0, 1}, {0, 1});
    panel.SetPivot({0, 1});
    panel.SetAnchoredPosition({16, -16});
    panel.gameObject()->AddComponent<engine::Image>().color = engine::Color(0.05f, 0.05f, 0.08f, 0.92f);
    auto& grid = panel.gameObject()->AddComponent<engine::GridLayoutGroup>();
    grid.constraintCount = 1;
    grid.cellSize = {kRowWidth, kRowHeight};
    grid.padding = {0, 0, 8, 8};

    // The stats object is made inactive so that its rows are made once the template is set.
    engine::GameObject* statsObject = engine::GameObject::CreateChild(canvas, "Stats");
    statsObject->SetActive(false);
    auto& stats = statsObject->AddComponent<QBGamePerfStats>();
    stats.GameStatsFieldTemplate = Row(panel.gameObject(), "FieldTemplate");
    // The function captures nothing, so it stays valid after Create returns.
    stats.makeField = [](engine::GameObject* parent) { return Row(parent, "Field"); };
    // Activation makes the rows, so the grid's height is read only after it: five rows would need
    // 5 * 34 + 8 + 8 = 186, spacing aside.
    statsObject->SetActive(true);
    // The panel fits the rows made.
    panel.SetSizeDelta({kRowWidth, grid.preferredHeight()});
    return stats;
}
