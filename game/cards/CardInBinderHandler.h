#pragma once
#include <memory>

#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/WorldCollider.h"

namespace engine {
class GameObject;
}
class BasicTranslation;
class BinderPageHandler;
class WorldCardHandler;

// One slot of a binder page: takes a copy dropped on it, or refuses it with a shake.
class CardInBinderHandler : public WorldCollider {
public:
    engine::Ref<engine::GameObject> whiteout;
    engine::Ref<engine::GameObject> heavyWhiteout;
    engine::Ref<engine::GameObject> cardFront;
    engine::Ref<BinderPageHandler> binderPageHandler;
    engine::Ref<BasicTranslation> shakeTranslation;
    engine::Ref<BasicTranslation> placingTranslation;
    engine::Ref<engine::GameObject> cgiVictoryIndicator;

    // The slot's card view: a copy, a catalogue card, or nothing.
    WorldCardHandler* CardView() const;

    void HandleFocusUpdate() override;
    // The copy is held by value: placing it redraws the panel that may have handed it in.
    void TryAddCardToBinder(std::shared_ptr<Types::PhysicalCard> copy);
    void AddCardToPage(std::shared_ptr<Types::PhysicalCard> copy, bool increment);

private:
    void Refuse();
};
