/*
 * Exercises the material layer through its public calls: a shader is looked up by name, a material
 * is built on it, and its properties are read, overridden and read again. Shader defaults stand
 * behind the material's own values, and the render queue works the same way. The first two tests
 * register shaders before finding them, because registration is what makes a new name resolvable.
 * The last test samples a tiny texture to check how scale and offset change the coordinates.
 */
#include <memory>
#include <stdexcept>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/rendering/Material.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/Texture2D.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Adds nothing to EngineTest; it only gives these tests their own suite name on top of that shared
// fixture.
class MaterialTest : public EngineTest {};

TEST_F(MaterialTest, ShadersAreFoundByNameAndGameShadersCanBeAdded) {
    for (const char* name : {"Standard", "Unlit/Texture", "Unlit/Color", "Unlit/Transparent", "Sprites/Default",
                             "Particles/Standard Unlit", "Hidden/BlitCopy"}) {
        auto shader = Shader::Find(name);
        ASSERT_TRUE(shader) << name;
        EXPECT_EQ(name, shader->Name());
    }
    // An unknown name yields null rather than an exception. The material constructor rejects null,
    // so an unchecked failed lookup surfaces there.
    EXPECT_EQ(nullptr, Shader::Find("Custom/Missing"));
    EXPECT_THROW(Material(nullptr), std::invalid_argument);

    Shader::Register({"Test/Registered", {}, 2450, {{"_Amount", 0.25f}}, {}, {}});
    auto first = Shader::Find("Test/Registered");
    ASSERT_TRUE(first);
    EXPECT_EQ(2450, first->RenderQueue());
    Shader::Register({"Test/Registered", {}, 1000, {}, {}, {}});
    EXPECT_EQ(1000, Shader::Find("Test/Registered")->RenderQueue()) << "registering again replaces";
}

TEST_F(MaterialTest, PropertiesReadTheirShaderDefaultsUntilSet) {
    Shader::Register({"Test/Defaults", {}, Shader::GeometryQueue, {{"_Glossiness", 0.5f}},
                      {{"_Color", glm::vec4(1.0f)}, {"_Offset", glm::vec4(1, 2, 3, 4)}}, {"_MainTex"}});
    Material material(Shader::Find("Test/Defaults"));
    EXPECT_EQ("Test/Defaults", material.Name());
    EXPECT_FLOAT_EQ(0.5f, material.GetFloat("_Glossiness"));
    EXPECT_EQ(glm::vec4(1.0f), material.Color());
    EXPECT_EQ(glm::vec4(1, 2, 3, 4), material.GetVector("_Offset"));
    EXPECT_EQ(nullptr, material.MainTexture());
    EXPECT_FLOAT_EQ(0.0f, material.GetFloat("_Undeclared"));
    // This read also prepares the HasProperty check on the same name below: falling back to the
    // identity matrix must not create the property.
    EXPECT_EQ(glm::mat4(1.0f), material.GetMatrix("_DecalMatr"));

    EXPECT_TRUE(material.HasProperty("_Glossiness"));
    EXPECT_TRUE(material.HasProperty("_MainTex"));
    EXPECT_FALSE(material.HasProperty("_DecalMatr"));

    material.SetFloat("_Glossiness", 0.9f);
    material.SetInt("_Mode", 3);
    material.SetColor("_Color", {0.1f, 0.2f, 0.3f, 0.4f});
    glm::mat4 decal = glm::translate(glm::mat4(1.0f), glm::vec3(1, 2, 3));
    material.SetMatrix("_DecalMatr", decal);
    auto texture = std::make_shared<Texture2D>(2, 2);
    material.SetTexture("_MainTex", texture);

    EXPECT_FLOAT_EQ(0.9f, material.GetFloat("_Glossiness"));
    EXPECT_EQ(3, material.GetInt("_Mode"));
    EXPECT_FLOAT_EQ(3.0f, material.GetFloat("_Mode")) << "integers and floats share one store";
    EXPECT_EQ(glm::vec4(0.1f, 0.2f, 0.3f, 0.4f), material.GetVector("_Color")) << "colours and vectors share one";
    EXPECT_EQ(decal, material.GetMatrix("_DecalMatr"));
    EXPECT_EQ(texture, material.MainTexture());
    EXPECT_TRUE(material.HasProperty("_DecalMatr"));

    // The float is changed on the copy and read back from the original, so the values must be
    // separate, while the texture pointer still refers to the same object.
    Material copy(material);
    copy.SetFloat("_Glossiness", 0.1f);
    EXPECT_FLOAT_EQ(0.9f, material.GetFloat("_Glossiness")) << "a copy has its own values";
    EXPECT_EQ(texture, copy.MainTexture());
}

TEST_F(MaterialTest, TheRenderQueueIsTheShadersUntilSet) {
    Material opaque(Shader::Find("Standard"));
    Material transparent(Shader::Find("Unlit/Transparent"));
    EXPECT_EQ(2000, opaque.RenderQueue());
    EXPECT_EQ(3000, transparent.RenderQueue());
    transparent.SetRenderQueue(3100);
    EXPECT_EQ(3100, transparent.RenderQueue());
    // Here -1 is not a queue position but drops the override: 3100 gives way to the shader's own
    // 3000. The shader swap below depends on this, since it expects no override to be in force.
    transparent.SetRenderQueue(-1);
    EXPECT_EQ(3000, transparent.RenderQueue());
    transparent.SetShader(Shader::Find("Standard"));
    EXPECT_EQ(2000, transparent.RenderQueue()) << "the queue follows a new shader";
    EXPECT_THROW(transparent.SetShader(nullptr), std::invalid_argument);
}

TEST_F(MaterialTest, SamplingHonoursTilingAndReadsWhiteWithoutATexture) {
    Material material(Shader::Find("Unlit/Texture"));
    EXPECT_EQ(glm::vec4(1.0f), material.SampleTexture("_MainTex", {0.3f, 0.3f}));

    auto texture = std::make_shared<Texture2D>(2, 1, TextureFormat::RGBAFloat, false);
    // Point filtering returns unblended texels, which allows exact colour comparison. With two
    // texels across, red covers u from 0 to 0.5 and green covers 0.5 to 1.
    texture->SetFilter(FilterMode::Point);
    texture->SetPixel(0, 0, {1, 0, 0, 1});
    texture->SetPixel(1, 0, {0, 1, 0, 1});
    texture->Apply();
    material.SetMainTexture(texture);
    EXPECT_EQ(glm::vec4(1, 0, 0, 1), material.SampleTexture("_MainTex", {0.25f, 0.5f}));
    // The offset is added to the coordinate: 0.25 + 0.5 = 0.75, which lands in the green half.
    material.SetTextureOffset("_MainTex", {0.5f, 0.0f});
    EXPECT_EQ(glm::vec2(0.5f, 0.0f), material.GetTextureOffset("_MainTex"));
    EXPECT_EQ(glm::vec2(1.0f), material.GetTextureScale("_MainTex")) << "setting the offset keeps the scale";
    EXPECT_EQ(glm::vec4(0, 1, 0, 1), material.SampleTexture("_MainTex", {0.25f, 0.5f}));
    // The offset is cleared so that the scale acts alone: 0.9 * 0.5 = 0.45, still red. With the
    // old offset the result would be 0.95, which is green.
    material.SetTextureOffset("_MainTex", {0.0f, 0.0f});
    material.SetTextureScale("_MainTex", {0.5f, 1.0f});
    EXPECT_EQ(glm::vec4(1, 0, 0, 1), material.SampleTexture("_MainTex", {0.9f, 0.5f}))
        << "half scale shows the left half across the whole surface";
}

}  // namespace
}  // namespace Engine
