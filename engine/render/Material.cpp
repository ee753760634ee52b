#include "engine/render/Material.h"

namespace engine {

Material::Material(std::string name) : name(std::move(name)) {
    textures_[std::string(kBaseMap)] = TextureSlot{};
    colors_[std::string(kBaseColor)] = Color::white();
}

std::shared_ptr<Material> Material::Create(std::string name) { return std::make_shared<Material>(std::move(name)); }

std::shared_ptr<Material> Material::CopyOf(const Material& source) { return std::make_shared<Material>(source); }

bool Material::HasProperty(std::string_view property) const {
    return textures_.contains(property) || colors_.contains(property) || floats_.contains(property) ||
           vectors_.contains(property);
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    it->second.texture = std::move(texture);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? nullptr : it->second.texture;
}

void Material::SetTextureOffset(std::string_view property, const Vector2& offset) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    it->second.offset = offset;
}

Vector2 Material::GetTextureOffset(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? Vector2{} : it->second.offset;
}

void Material::SetTextureScale(std::string_view property, const Vector2& tiling) {
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    it->second.scale = tiling;
}

Vector2 Material::GetTextureScale(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? Vector2{1.0f, 1.0f} : it->second.scale;
}

void Material::SetColor(std::string_view property, const Color& color) {
    auto it = colors_.find(property);
    if (it == colors_.end()) colors_.emplace(std::string(property), color);
    else it->second = color;
}

Color Material::GetColor(std::string_view property) const {
    const auto it = colors_.find(property);
    return it == colors_.end() ? Color{} : it->second;
}

void Material::SetFloat(std::string_view property, float value) {
    auto it = floats_.find(property);
    if (it == floats_.end()) floats_.emplace(std::string(property), value);
    else it->second = value;
}

float Material::GetFloat(std::string_view property) const {
    const auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

void Material::SetVector(std::string_view property, const Vector4& value) {
    auto it = vectors_.find(property);
    if (it == vectors_.end()) vectors_.emplace(std::string(property), value);
    else it->second = value;
}

Vector4 Material::GetVector(std::string_view property) const {
    const auto it = vectors_.find(property);
    return it == vectors_.end() ? Vector4{} : it->second;
}

}  // namespace engine
