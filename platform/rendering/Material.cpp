/*
 * Resolves material properties by name. Reads look in the material's own maps first; floats and
 * vectors then fall back to the shader's declared defaults, and after that to a fixed value.
 * Writes touch only the material's maps, so materials that share a shader do not change each
 * other's values. The constructor and SetShader both refuse a null shader, which is why the other
 * methods use it without a check.
 */
#include "platform/rendering/Material.h"

#include <cmath>
#include <stdexcept>

#include "platform/rendering/Shader.h"
#include "platform/rendering/Texture.h"

namespace Engine {

namespace {

// Returns a copy, or the fallback when the key is absent; a lookup adds no entry.
template <class Map, class Value>
Value Lookup(const Map& map, std::string_view key, Value fallback) {
    auto it = map.find(key);
    return it == map.end() ? fallback : it->second;
}

// Scale 1 and offset 0 leave uv unchanged.
const glm::vec4 DefaultTiling(1.0f, 1.0f, 0.0f, 0.0f);

}  // namespace

// The name is read before the pointer is moved from; a null shader gets past that step and is
// rejected by SetShader.
Material::Material(std::shared_ptr<Engine::Shader> shader) : name(shader ? shader->Name() : "") {
    SetShader(std::move(shader));
}

void Material::SetShader(std::shared_ptr<Engine::Shader> value) {
    if (!value) throw std::invalid_argument("a material needs a shader");
    shader = std::move(value);
}

int Material::RenderQueue() const { return renderQueue == -1 ? shader->RenderQueue() : renderQueue; }

// A property for which only tiling was set does not count.
bool Material::HasProperty(std::string_view property) const {
    return shader->Declares(property) || floats.contains(property) || vectors.contains(property) ||
           matrices.contains(property) || textures.contains(property);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats.find(property);
    if (it != floats.end()) return it->second;
    return Lookup(shader->Declaration().floats, property, 0.0f);
}

void Material::SetFloat(std::string_view property, float value) { floats.insert_or_assign(std::string(property), value); }

// Rounds rather than truncates: 2.6 reads as 3.
int Material::GetInt(std::string_view property) const { return static_cast<int>(std::lround(GetFloat(property))); }

void Material::SetInt(std::string_view property, int value) { SetFloat(property, static_cast<float>(value)); }

glm::vec4 Material::GetColor(std::string_view property) const {
    auto it = vectors.find(property);
    if (it != vectors.end()) return it->second;
    return Lookup(shader->Declaration().vectors, property, glm::vec4(0.0f));
}

void Material::SetColor(std::string_view property, const glm::vec4& value) {
    vectors.insert_or_assign(std::string(property), value);
}

// The shader's declaration is not consulted here; an unset matrix reads as identity.
glm::mat4 Material::GetMatrix(std::string_view property) const { return Lookup(matrices, property, glm::mat4(1.0f)); }

void Material::SetMatrix(std::string_view property, const glm::mat4& value) {
    matrices.insert_or_assign(std::string(property), value);
}

std::shared_ptr<Texture> Material::GetTexture(std::string_view property) const {
    return Lookup(textures, property, std::shared_ptr<Texture>());
}

// Storing null keeps the entry, so HasProperty is true while GetTexture returns null.
void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> value) {
    textures.insert_or_assign(std::string(property), std::move(value));
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    glm::vec4 t = Lookup(tilings, property, DefaultTiling);
    return {t.z, t.w};
}

// Scale and offset share one vector, so the old scale is read and written back.
void Material::SetTextureOffset(std::string_view property, glm::vec2 value) {
    glm::vec4 t = Lookup(tilings, property, DefaultTiling);
    tilings.insert_or_assign(std::string(property), glm::vec4(t.x, t.y, value.x, value.y));
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
    glm::vec4 t = Lookup(tilings, property, DefaultTiling);
    return {t.x, t.y};
}

void Material::SetTextureScale(std::string_view property, glm::vec2 value) {
    glm::vec4 t = Lookup(tilings, property, DefaultTiling);
    tilings.insert_or_assign(std::string(property), glm::vec4(value.x, value.y, t.z, t.w));
}

glm::vec4 Material::SampleTexture(std::string_view property, glm::vec2 uv) const {
    auto texture = GetTexture(property);
    if (!texture) return glm::vec4(1.0f);
    // Scale 2 and offset 0.25 take u = 0.5 to 1.25.
    glm::vec4 t = Lookup(tilings, property, DefaultTiling);
    return texture->Sample(uv * glm::vec2(t.x, t.y) + glm::vec2(t.z, t.w));
}

}  // namespace Engine
