#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace Engine {

class Material;

// What one pass sees for one target pixel: the material (its "_MainTex" is the source of a blit) and the
// texture coordinate of the pixel's centre.
struct ShaderPassInput {
    const Material& material;
    glm::vec2 uv;
};

// A pass computes the colour of one target pixel on the CPU, so that passes give defined results.
using ShaderPass = std::function<glm::vec4(const ShaderPassInput&)>;

// Everything a shader is made of. The property defaults are what a material reads before it sets a value.
struct ShaderDeclaration {
    std::string name;
    std::vector<ShaderPass> passes;
    int renderQueue = 2000;
    std::map<std::string, float, std::less<>> floats;
    std::map<std::string, glm::vec4, std::less<>> vectors;  // colours and vectors
    std::vector<std::string> textures;
};

// A named program that materials are made from. Shaders are code: the engine's own are always there, the
// game registers its own at start-up, and materials find them by name.
class Shader {
public:
    static constexpr int GeometryQueue = 2000;
    static constexpr int TransparentQueue = 3000;

    explicit Shader(ShaderDeclaration declaration);

    // Null when no shader of that name is registered.
    static std::shared_ptr<Shader> Find(std::string_view name);
    // Adds a shader, replacing one of the same name.
    static void Register(ShaderDeclaration declaration);

    const std::string& Name() const { return declaration.name; }
    int PassCount() const { return static_cast<int>(declaration.passes.size()); }
    int RenderQueue() const { return declaration.renderQueue; }
    const ShaderDeclaration& Declaration() const { return declaration; }
    bool Declares(std::string_view property) const;

    // Throws std::out_of_range for a pass the shader does not have.
    glm::vec4 RunPass(int pass, const ShaderPassInput& input) const;

private:
    ShaderDeclaration declaration;
};

}  // namespace Engine
