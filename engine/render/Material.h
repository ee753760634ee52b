#pragma once
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Texture.h"

namespace engine {

// A set of named shader properties: textures with an offset and tiling, colours and floats.
// A new material has the lit shader's defaults: "_BaseColor" white, "_BaseMap" empty with
// offset (0, 0) and tiling (1, 1). Shared by reference; copying makes an independent instance.
class Material {
public:
    static constexpr std::string_view kBaseMap = "_BaseMap";
    static constexpr std::string_view kBaseColor = "_BaseColor";

    explicit Material(std::string name = "Material");
    Material(const Material& other) = default;
    Material& operator=(const Material& other) = default;
    static std::shared_ptr<Material> Create(std::string name = "Material");
    static std::shared_ptr<Material> CopyOf(const Material& source);

    std::string name;
    // Materials drawn unlit ignore the scene's lights.
    bool unlit = false;

    bool HasProperty(std::string_view property) const;

    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const Vector2& offset);
    Vector2 GetTextureOffset(std::string_view property) const;
    void SetTextureScale(std::string_view property, const Vector2& tiling);
    Vector2 GetTextureScale(std::string_view property) const;

    void SetColor(std::string_view property, const Color& color);
    Color GetColor(std::string_view property) const;  // unknown: clear (0, 0, 0, 0)
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;  // unknown: 0
    void SetVector(std::string_view property, const Vector4& value);
    Vector4 GetVector(std::string_view property) const;  // unknown: zero

    // "_BaseMap" and "_BaseColor" by their everyday names.
    std::shared_ptr<Texture> mainTexture() const { return GetTexture(kBaseMap); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(kBaseMap, std::move(texture)); }
    Color color() const { return GetColor(kBaseColor); }
    void SetColorValue(const Color& c) { SetColor(kBaseColor, c); }

private:
    struct TextureSlot {
        std::shared_ptr<Texture> texture;
        Vector2 offset{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};
    };
    std::map<std::string, TextureSlot, std::less<>> textures_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Vector4, std::less<>> vectors_;
};

}  // namespace engine
