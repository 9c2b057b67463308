#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace Engine {

class Shader;
class Texture;

// A shader with property values by name. Colours and vectors share one store, as do floats and integers.
// A property the material never set reads as the shader's default, or zero (null for textures) when the
// shader declares none.
class Material {
public:
    // Throws std::invalid_argument for a null shader.
    explicit Material(std::shared_ptr<Engine::Shader> shader);
    // A copy has the same shader, values and render queue.
    Material(const Material&) = default;
    Material& operator=(const Material&) = default;

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::shared_ptr<Engine::Shader>& Shader() const { return shader; }
    void SetShader(std::shared_ptr<Engine::Shader> value);

    // The shader's queue until one is set; setting -1 goes back to the shader's.
    int RenderQueue() const;
    void SetRenderQueue(int value) { renderQueue = value; }

    // Declared by the shader or set on this material.
    bool HasProperty(std::string_view property) const;

    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    int GetInt(std::string_view property) const;
    void SetInt(std::string_view property, int value);
    glm::vec4 GetColor(std::string_view property) const;
    void SetColor(std::string_view property, const glm::vec4& value);
    glm::vec4 GetVector(std::string_view property) const { return GetColor(property); }
    void SetVector(std::string_view property, const glm::vec4& value) { SetColor(property, value); }
    glm::mat4 GetMatrix(std::string_view property) const;
    void SetMatrix(std::string_view property, const glm::mat4& value);
    std::shared_ptr<Texture> GetTexture(std::string_view property) const;
    void SetTexture(std::string_view property, std::shared_ptr<Texture> value);
    // Tiling of a texture property: uv' = uv × scale + offset.
    glm::vec2 GetTextureOffset(std::string_view property) const;
    void SetTextureOffset(std::string_view property, glm::vec2 value);
    glm::vec2 GetTextureScale(std::string_view property) const;
    void SetTextureScale(std::string_view property, glm::vec2 value);

    // "_Color" and "_MainTex".
    glm::vec4 Color() const { return GetColor("_Color"); }
    void SetColor(const glm::vec4& value) { SetColor("_Color", value); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> value) { SetTexture("_MainTex", std::move(value)); }

    // Samples a texture property with its tiling; a property without a texture reads as opaque white.
    glm::vec4 SampleTexture(std::string_view property, glm::vec2 uv) const;

private:
    std::shared_ptr<Engine::Shader> shader;
    std::string name;
    int renderQueue = -1;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, glm::vec4, std::less<>> vectors;
    std::map<std::string, glm::mat4, std::less<>> matrices;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> textures;
    std::map<std::string, glm::vec4, std::less<>> tilings;  // (scale x, scale y, offset x, offset y)
};

}  // namespace Engine
