#pragma once
#include <memory>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {
class GameObject;
class ParticleSystem;
class Text;
class Texture;
class Transform;
}  // namespace engine

// The small pieces the shop floor's objects are made of: flat pictures, coloured boxes, 3D cards
// and particle bursts. The scene's builder, the figure template and the test scenes share them.
namespace ShopFloorObjects {

// A child at the local position.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, engine::Vector3 position);
// A flat picture seen from both sides, drawn unlit.
engine::GameObject* Quad(engine::GameObject* parent, const std::string& name, engine::Vector3 position, engine::Vector2 size,
                         std::shared_ptr<engine::Texture> texture, engine::Color tint = engine::Color::white());
engine::GameObject* Cube(engine::GameObject* parent, const std::string& name, engine::Vector3 position, engine::Vector3 scale,
                         engine::Color colour);
// A 3D card of the given width (CardViews::WorldCard) at the local position and turn.
engine::GameObject* CardView(engine::GameObject* parent, const std::string& name, engine::Vector3 position,
                             engine::Vector3 euler, float width);
// A short burst out of the object's top, stopped until played.
engine::ParticleSystem& Particles(engine::GameObject* parent, const std::string& name, engine::Vector3 position,
                                  engine::Color colour);

// A label of the root canvas over a point of the room: a panel of the background colour with the
// text in it, kept over the anchor by a WorldAnchoredLabel.
engine::Text& AnchoredLabel(engine::GameObject& canvas, const std::string& name, engine::Transform* anchor,
                            engine::Vector2 size, float fontSize, engine::Color background);

}  // namespace ShopFloorObjects
