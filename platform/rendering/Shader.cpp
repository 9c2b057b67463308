/*
 * Keeps one process-wide table of shaders by name and runs their passes as plain CPU functions.
 * The table is filled with the built-in shaders when it is first used, and Find and Register both
 * lock its mutex around their access. Find hands out shared ownership, so a shader that Register
 * replaces lives on for whoever still holds it. RunPass reads the shader's own declaration and
 * takes no lock.
 */
#include "platform/rendering/Shader.h"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "platform/rendering/Material.h"
#include "platform/text/Format.h"

namespace Engine {

namespace {

glm::vec4 MainTexture(const ShaderPassInput& in) { return in.material.SampleTexture("_MainTex", in.uv); }
glm::vec4 TintedMainTexture(const ShaderPassInput& in) { return MainTexture(in) * in.material.GetColor("_Color"); }

ShaderDeclaration Tinted(std::string name, int queue) {
    return {std::move(name), {TintedMainTexture}, queue, {}, {{"_Color", glm::vec4(1.0f)}}, {"_MainTex"}};
}

std::map<std::string, std::shared_ptr<Shader>, std::less<>> BuiltIns() {
    std::vector<ShaderDeclaration> declarations = {
        Tinted("Standard", Shader::GeometryQueue),
        Tinted("Sprites/Default", Shader::TransparentQueue),
        Tinted("Particles/Standard Unlit", Shader::TransparentQueue),
        {"Unlit/Texture", {MainTexture}, Shader::GeometryQueue, {}, {}, {"_MainTex"}},
        {"Unlit/Transparent", {MainTexture}, Shader::TransparentQueue, {}, {}, {"_MainTex"}},
        {"Unlit/Color",
         {[](const ShaderPassInput& in) { return in.material.GetColor("_Color"); }},
         Shader::GeometryQueue,
         {},
         {{"_Color", glm::vec4(1.0f)}},
         {}},
        {"Hidden/BlitCopy", {MainTexture}, Shader::GeometryQueue, {}, {}, {"_MainTex"}},
    };
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders;
    for (auto& d : declarations) {
        // The name is copied out first, because the declaration that holds it is moved into the
        // shader in the next statement.
        std::string key = d.name;
        shaders.emplace(std::move(key), std::make_shared<Shader>(std::move(d)));
    }
    return shaders;
}

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::shared_ptr<Shader>, std::less<>> shaders = BuiltIns();
};

Registry& Shaders() {
    // Built on the first call and by one thread alone, so Find and Register work even from the
    // initialisers of other static objects.
    static Registry registry;
    return registry;
}

}  // namespace

Shader::Shader(ShaderDeclaration declaration) : declaration(std::move(declaration)) {
    if (this->declaration.name.empty()) throw std::invalid_argument("a shader needs a name");
}

std::shared_ptr<Shader> Shader::Find(std::string_view name) {
    Registry& registry = Shaders();
    std::lock_guard lock(registry.mutex);
    auto it = registry.shaders.find(name);
    return it == registry.shaders.end() ? nullptr : it->second;
}

void Shader::Register(ShaderDeclaration declaration) {
    // Constructed before the lock is taken, so a nameless declaration throws with the table
    // untouched.
    auto shader = std::make_shared<Shader>(std::move(declaration));
    Registry& registry = Shaders();
    std::lock_guard lock(registry.mutex);
    registry.shaders[shader->Name()] = shader;
}

bool Shader::Declares(std::string_view property) const {
    const auto& d = declaration;
    return d.floats.contains(property) || d.vectors.contains(property) ||
           std::find(d.textures.begin(), d.textures.end(), property) != d.textures.end();
}

glm::vec4 Shader::RunPass(int pass, const ShaderPassInput& input) const {
    // With one pass, 0 is valid and 1 throws; a shader declared without passes throws for any
    // index.
    if (pass < 0 || pass >= PassCount())
        throw std::out_of_range(Format("shader '{0}' has no pass {1} (it has {2})", Name(), pass, PassCount()));
    return declaration.passes[static_cast<std::size_t>(pass)](input);
}

}  // namespace Engine
