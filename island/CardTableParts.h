#pragma once
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/core/LocalisationUtility.h"
#include "game/ui/UIElementAnimate.h"

// Small steps the card table's screen code repeats on its scene links.
namespace CardGameIsland::TableParts {

inline void Show(const engine::Ref<engine::GameObject>& object, bool show) {
    if (engine::GameObject* o = object.Get()) o->SetActive(show);
}

template <class T>
void ShowObjectOf(const engine::Ref<T>& component, bool show) {
    if (T* c = component.Get()) c->gameObject()->SetActive(show);
}

inline bool Shown(const engine::Ref<engine::GameObject>& object) {
    const engine::GameObject* o = object.Get();
    return o && o->activeSelf();
}

// The element's own tween (on the object or under it) played again from its start.
inline void RestartAnimation(engine::GameObject* object) {
    if (!object) return;
    if (auto* animation = object->GetComponentInChildren<UIElementAnimate>(true)) {
        animation->ResetState();
        animation->StartAnimation();
    }
}

inline void SetText(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->SetText(text);
}

// The label on the object or under it.
inline void SetTextUnder(const engine::Ref<engine::GameObject>& object, const std::string& text) {
    if (engine::GameObject* o = object.Get())
        if (auto* label = o->GetComponentInChildren<engine::Text>(true)) label->SetText(text);
}

inline std::string Localised(const std::string& english) { return LocalisationUtility::GetLocalisation(english); }

// A localised text with its one placeholder filled.
inline std::string Filled(const std::string& localised, const std::string& placeholder, const std::string& value) {
    std::string out = localised;
    const std::string key = "{" + placeholder + "}";
    for (auto at = out.find(key); at != std::string::npos; at = out.find(key, at + value.size()))
        out.replace(at, key.size(), value);
    return out;
}

}  // namespace CardGameIsland::TableParts
