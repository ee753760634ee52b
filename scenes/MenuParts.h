#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/ui/DirectionalSelectableForController.h"
#include "game/ui/GenericUIButton.h"
#include "scenes/SceneParts.h"

// Pieces the menu scenes (the logos, the language choice, the main menu, the cutscenes and the
// pause menu) are made of: a screen canvas, labelled buttons and the links between them.
namespace MenuParts {

inline const engine::Color kInk(0.96f, 0.94f, 0.88f);
inline const engine::Color kPanel(0.12f, 0.13f, 0.19f, 0.96f);
inline const engine::Color kButton(0.25f, 0.31f, 0.45f);
inline const engine::Color kAccent(0.98f, 0.74f, 0.28f);

// A root canvas laid out in 1920 x 1080 reference units, scaled with the screen.
engine::GameObject& ScreenCanvas(const std::string& name, int sortingOrder = 0);

// A coloured button with a translated label, placed by one anchor of its parent (also its pivot
// is the centre). Selectable, and usable while the menu pauses the game.
template <class Button = MwButtons::GenericUIButton>
Button& TextButton(engine::GameObject& parent, const std::string& name, const std::string& english,
                   engine::Vector2 anchor, engine::Vector2 position, engine::Vector2 size,
                   const engine::Color& fill = kButton, int fontSize = 40) {
    auto& rect = SceneParts::Panel(parent, name, anchor, position, size, fill);
    rect.SetPivot({0.5f, 0.5f});
    SceneParts::Words(*rect.gameObject(), "Label", english, {0.5f, 0.5f}, {0, 0}, size, fontSize, kInk);
    auto& button = rect.gameObject()->template AddComponent<Button>();
    button.canBeSelected = true;
    button.canBeFocussedOnPause = true;
    button.recolourOnFocus = true;
    button.isDirectionalSelectable = true;
    return button;
}

// Links the nodes in a column: up and down between neighbours.
inline void LinkColumn(const std::vector<DirectionalSelectableForController*>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->isDirectionalSelectable = true;
        if (i > 0) nodes[i]->upSelectionObject = nodes[i - 1];
        if (i + 1 < nodes.size()) nodes[i]->downSelectionObject = nodes[i + 1];
    }
}

// Links the nodes in a row: left and right between neighbours.
inline void LinkRow(const std::vector<DirectionalSelectableForController*>& nodes) {
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        nodes[i]->isDirectionalSelectable = true;
        if (i > 0) nodes[i]->leftSelectionObject = nodes[i - 1];
        if (i + 1 < nodes.size()) nodes[i]->rightSelectionObject = nodes[i + 1];
    }
}

// A full-screen rectangle in one colour.
inline engine::RectTransform& Backdrop(engine::GameObject& parent, const std::string& name, const engine::Color& colour) {
    auto& rect = engine::RectTransform::Create(parent, name);
    rect.StretchToParent();
    rect.gameObject()->AddComponent<engine::Image>().color = colour;
    return rect;
}

}  // namespace MenuParts
