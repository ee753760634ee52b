#pragma once
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "game/core/types/CardTypes.h"
#include "game/ui/GenericUIButton.h"

class CardImageHandler;
namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace MwButtons {

// One row of the set-order screen: the set's name, its highest cards, and the buttons that move
// it up and down the order (with the controller: the top face button and the alternative select).
class SetReorderComponentElements : public GenericUIButton {
public:
    std::vector<engine::Ref<CardImageHandler>> cardPreviews;
    engine::Ref<engine::Text> setName;
    engine::Ref<engine::GameObject> moveSetUpButton;
    engine::Ref<engine::GameObject> moveSetDownButton;
    engine::Ref<GenericUIButton> moveUpButton;
    engine::Ref<GenericUIButton> moveDownButton;

    void SetSet(const std::shared_ptr<Types::Set>& toShow, bool canMoveUp, bool canMoveDown);
    void MoveSet(bool up);
    const std::shared_ptr<Types::Set>& Set() const { return set; }

    void HandleFocusUpdate() override;

private:
    std::shared_ptr<Types::Set> set;
};

}  // namespace MwButtons
