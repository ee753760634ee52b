#pragma once
#include <string>

#include "engine/math/Vector2.h"

namespace engine {
class GameObject;
}
class BoosterUIElementHandler;
class CardImageHandler;
class PhysicalBoosterHandler;
class WorldCardHandler;

// The one layout of each card and booster view, shared by every screen, room object and the
// card table. The faces are laid out over the card frame pictures (250 x 350 pixels, printed
// by the card art tool), so the frame's windows and the parts laid on them agree.
namespace CardViews {

// The frame picture's size, which is the flat face's own size before it is scaled.
inline constexpr engine::Vector2 kFaceSize{250.0f, 350.0f};

// A flat card face filling the holder's rectangle (centred, in card proportions). The handler
// is added to the holder, whose own picture, if any, is made clear.
CardImageHandler& CardFace(engine::GameObject& holder);
// A card as a row of a list: a small face at the left of the holder's rectangle and the card's
// name, colour word, set and ability beside it.
CardImageHandler& CardStrip(engine::GameObject& holder);
// A flat booster pack filling the holder's rectangle: a band and a body in the set's colours,
// the art of its Rare card and the set's name.
BoosterUIElementHandler& BoosterFace(engine::GameObject& holder);

// A card object the given width wide (and 1.4 times as high) with its printed side towards -z,
// under the parent; the handler is on the card's root object, or on the holder when one is given
// (a screen element that shows the card drawn by a camera elsewhere).
WorldCardHandler& WorldCard(engine::GameObject* parent, const std::string& name, float width,
                            engine::GameObject* handlerHolder = nullptr);
// The parts of a booster pack object on the holder (which gets the handler): a body width wide
// and 1.48 times as high, its art window and the set's name, printed side towards -z.
PhysicalBoosterHandler& WorldBooster(engine::GameObject& holder, float width);

}  // namespace CardViews
