#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderingSystem.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/SkinnedMeshRenderer.h"

namespace Engine {

namespace {

constexpr int MaxLights = 8;
constexpr int TransparentQueue = 2500;
// Bones a skinned mesh may have for the vertex shader to pose it; one with more is drawn as bound.
constexpr int MaxSkinBones = 32;
constexpr int ShadowTextureUnit = 1;

// Every mesh goes through this: a rigid mesh by its model matrix, a skinned one by its bones (mirrors
// MeshSkinning::VertexMatrix, with the model matrix as the rest matrix).
const std::string MeshVertexCommon = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 4) in ivec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform int uSkinCount;
uniform mat4 uSkin[)" + std::to_string(MaxSkinBones) + R"(];
mat4 VertexMatrix() {
    if (uSkinCount == 0) return uModel;
    mat4 blended = mat4(0.0);
    float left = 1.0;
    for (int slot = 0; slot < 4; ++slot) {
        int bone = aBones[slot];
        float weight = aWeights[slot];
        if (weight == 0.0 || bone < 0 || bone >= uSkinCount) continue;
        blended += uSkin[bone] * weight;
        left -= weight;
    }
    return blended + uModel * left;
}
)";

const std::string LitVertexSource = MeshVertexCommon + R"(
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat3 uNormalMatrix;
uniform vec4 uTiling;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColor;
void main() {
    mat4 model = VertexMatrix();
    vec4 world = model * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    // Bones carry no scale worth correcting for, so a skinned normal turns with the blended matrix.
    vNormal = uSkinCount == 0 ? uNormalMatrix * aNormal : mat3(model) * aNormal;
    vUv = aUv * uTiling.xy + uTiling.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

const std::string CasterVertexSource = MeshVertexCommon + R"(
void main() { gl_Position = uViewProjection * (VertexMatrix() * vec4(aPosition, 1.0)); }
)";

const char* const CasterFragmentSource = R"(#version 330 core
void main() {}
)";

// Lights: type 0 directional, 1 point, 2 spot; direction is where the light shines. uShadowLight is the index
// of the light whose shadow map is bound, or -1.
const char* const LitFragmentSource = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform int uShadowLight;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec4 uColor;
uniform vec3 uCamera;
uniform float uFogEnd;
uniform vec3 uFogColor;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uLightType[8];
uniform vec3 uLightPosition[8];
uniform vec3 uLightDirection[8];
uniform vec3 uLightColor[8];
uniform float uLightRange[8];
uniform float uLightCosCutoff[8];
uniform int uLit;
out vec4 fragColor;

// 1 in full light, down to 1 - strength in shadow. The point is looked up a little off the surface on the
// light's side, which keeps both faces of double-sided graybox walls from shadowing themselves.
float Sunlit(vec3 n, vec3 toLight) {
    vec3 facing = dot(n, toLight) < 0.0 ? -n : n;
    vec4 clip = uShadowMatrix * vec4(vWorld + facing * (1.5 * uShadowTexel), 1.0);
    vec3 p = clip.xyz * 0.5 + 0.5;
    if (any(lessThan(p, vec3(0.0))) || any(greaterThan(p, vec3(1.0)))) return 1.0;
    float lit = texture(uShadowMap, p);
    // Fades out toward the map's border, so the shadowed square has no edge.
    vec2 border = abs(p.xy * 2.0 - 1.0);
    lit = mix(lit, 1.0, smoothstep(0.8, 1.0, max(border.x, border.y)));
    return mix(1.0, lit, uShadowStrength);
}

void main() {
    vec4 base = texture(uTexture, vUv) * uColor * vColor;
    vec3 colour = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient;
        // Looked up once, outside the light loop: inside it the software renderer pays for the lookup on every
        // pass, whichever light it is.
        float sunlit = 1.0;
        if (uShadowLight >= 0) sunlit = Sunlit(n, -uLightDirection[uShadowLight]);
        for (int i = 0; i < uLightCount; ++i) {
            vec3 toLight;
            float attenuation = 1.0;
            if (uLightType[i] == 0) {
                toLight = -uLightDirection[i];
            } else {
                vec3 d = uLightPosition[i] - vWorld;
                float distance = length(d);
                toLight = d / max(distance, 1e-4);
                float f = clamp(1.0 - distance / uLightRange[i], 0.0, 1.0);
                attenuation = f * f;
                if (uLightType[i] == 2 && dot(-toLight, uLightDirection[i]) < uLightCosCutoff[i]) attenuation = 0.0;
            }
            if (i == uShadowLight) attenuation *= sunlit;
            // Both faces are lit alike, as graybox meshes come with either winding.
            light += uLightColor[i] * abs(dot(n, normalize(toLight))) * attenuation;
        }
        colour *= light;
    }
    float fog = clamp(distance(vWorld, uCamera) / uFogEnd, 0.0, 1.0);
    fog = fog * fog;
    fragColor = vec4(mix(colour, uFogColor, fog), base.w);
}
)";

// Lines: position and colour only; the material tints them.
const char* const LineVertexSource = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 3) in vec4 aColor;
uniform mat4 uViewProjection;
out vec4 vColor;
void main() {
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

const char* const LineFragmentSource = R"(#version 330 core
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vColor * uColor; }
)";

bool Sees(const Camera& camera, const Renderer& renderer) {
    return (camera.CullingMask() & (1 << renderer.GameObject().Layer())) != 0;
}

int QueueOf(const Material* material) { return material ? material->RenderQueue() : 2000; }

// Materials of shaders named for no lighting ("Unlit/...", sprites, particles) ignore the lights.
bool IsLit(const Material& material) {
    const std::string_view name = material.Shader()->Name();
    return !(name.starts_with("Unlit") || name.starts_with("Sprites") || name.starts_with("Particles") ||
             name.starts_with("UI"));
}

// Glows, markings and effects are drawn unlit or blended; only solid, lit things throw shadows.
bool CastsShadow(const Renderer& renderer) {
    const std::shared_ptr<Material> material = renderer.SharedMaterial();
    return !material || (QueueOf(material.get()) < TransparentQueue && IsLit(*material));
}

void SetMatrix(const GlProgram& program, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

SceneRenderer::SceneRenderer()
    : lit(LitVertexSource.c_str(), LitFragmentSource),
      caster(CasterVertexSource.c_str(), CasterFragmentSource),
      unlit(LineVertexSource, LineFragmentSource) {
    glGenVertexArrays(1, &lineArray);
    glGenBuffers(1, &lineBuffer);
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 7, nullptr);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 7, reinterpret_cast<void*>(sizeof(float) * 3));
    glBindVertexArray(0);
}

void SceneRenderer::BindMaterialState(int queue) {
    const bool transparent = queue >= TransparentQueue;
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
}

std::vector<SceneRenderer::DrawItem> SceneRenderer::CollectDrawItems(const Camera& camera) {
    std::vector<Renderer*> drawn;
    for (Renderer* renderer : World::Current().Module<RenderingSystem>().Renderers())
        if (renderer->IsEnabled() && renderer->GameObject().ActiveInHierarchy() && Sees(camera, *renderer))
            drawn.push_back(renderer);
    std::stable_sort(drawn.begin(), drawn.end(), [](Renderer* a, Renderer* b) {
        return QueueOf(a->SharedMaterial().get()) < QueueOf(b->SharedMaterial().get());
    });
    std::vector<DrawItem> items;
    items.reserve(drawn.size());
    for (Renderer* renderer : drawn) {
        DrawItem item{renderer, dynamic_cast<LineRenderer*>(renderer), nullptr, renderer->Transform().LocalToWorldMatrix(), {}};
        std::shared_ptr<Mesh> mesh;
        if (dynamic_cast<MeshRenderer*>(renderer)) {
            const auto* filter = renderer->GameObject().GetComponent<MeshFilter>();
            if (filter) mesh = filter->SharedMesh();
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            mesh = skinned->SharedMesh();
            if (mesh && mesh->IsReadable() && !mesh->BoneWeights().empty()) item.skin = skinned->SkinMatrices();
            if (item.skin.size() > static_cast<std::size_t>(MaxSkinBones)) item.skin.clear();
        }
        if (mesh) {
            item.buffers = meshes.Get(mesh);
            if (!item.buffers || item.buffers->indexCount == 0) continue;
        }
        if (item.line || item.buffers) items.push_back(std::move(item));
    }
    return items;
}

void SceneRenderer::Render(const Camera& camera, int width, int height) {
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const std::vector<DrawItem> items = CollectDrawItems(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);

    const Light* sun = ShadowMap::CastingLight();
    if (sun) {
        shadows.Fit(*sun, camera);
        CastShadows(items);
        ShadowMap::EndCasting(static_cast<unsigned>(target));
    }

    glViewport(0, 0, width, height);
    const glm::vec4 background = camera.BackgroundColor();
    glClearColor(background.x, background.y, background.z, 1.0f);
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const glm::vec3 eye = camera.Transform().Position();

    glUseProgram(lit.Id());
    SetMatrix(lit, "uViewProjection", viewProjection);
    glUniform3fv(lit.Uniform("uCamera"), 1, glm::value_ptr(eye));
    glUniform1f(lit.Uniform("uFogEnd"), camera.FarClipPlane());
    glUniform3fv(lit.Uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(background)));
    glUniform1i(lit.Uniform("uTexture"), 0);
    BindLights(sun);

    for (const DrawItem& item : items) {
        BindMaterialState(QueueOf(item.renderer->SharedMaterial().get()));
        if (item.line)
            DrawLine(*item.line, camera);
        else
            DrawMesh(item);
    }
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    meshes.Collect();
    textures.Collect();
}

void SceneRenderer::BindLights(const Light* sun) {
    int lightCount = 0;
    int shadowLight = -1;
    for (Light* light : FindObjectsOfType<Light>()) {
        if (!light->IsEnabled() || lightCount == MaxLights) continue;
        const std::string index = "[" + std::to_string(lightCount) + "]";
        const glm::vec3 colour = glm::vec3(light->Color()) * light->Intensity();
        const glm::vec3 position = light->Transform().Position();
        const glm::vec3 direction = light->Transform().Forward();
        glUniform1i(lit.Uniform(("uLightType" + index).c_str()), static_cast<int>(light->Type()));
        glUniform3fv(lit.Uniform(("uLightPosition" + index).c_str()), 1, glm::value_ptr(position));
        glUniform3fv(lit.Uniform(("uLightDirection" + index).c_str()), 1, glm::value_ptr(direction));
        glUniform3fv(lit.Uniform(("uLightColor" + index).c_str()), 1, glm::value_ptr(colour));
        glUniform1f(lit.Uniform(("uLightRange" + index).c_str()), std::max(light->Range(), 1e-3f));
        glUniform1f(lit.Uniform(("uLightCosCutoff" + index).c_str()),
                    std::cos(glm::radians(light->SpotAngle() * 0.5f)));
        if (light == sun) shadowLight = lightCount;
        ++lightCount;
    }
    glUniform1i(lit.Uniform("uLightCount"), lightCount);
    // Without lights the scene keeps its material colours; with them, a soft sky fill keeps shadows readable.
    glUniform3fv(lit.Uniform("uAmbient"), 1,
                 glm::value_ptr(lightCount == 0 ? glm::vec3(1.0f) : glm::vec3(0.35f, 0.37f, 0.42f)));

    // The map stays bound when unused, as the shadow sampler must always have a depth texture behind it.
    glActiveTexture(GL_TEXTURE0 + ShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadows.DepthTexture());
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(lit.Uniform("uShadowMap"), ShadowTextureUnit);
    glUniform1i(lit.Uniform("uShadowLight"), shadowLight);
    if (shadowLight < 0) return;
    SetMatrix(lit, "uShadowMatrix", shadows.LightViewProjection());
    glUniform1f(lit.Uniform("uShadowStrength"), std::clamp(sun->ShadowStrength(), 0.0f, 1.0f));
    glUniform1f(lit.Uniform("uShadowTexel"), shadows.TexelSize());
}

void SceneRenderer::CastShadows(const std::vector<DrawItem>& items) {
    shadows.BeginCasting();
    glUseProgram(caster.Id());
    SetMatrix(caster, "uViewProjection", shadows.LightViewProjection());
    for (const DrawItem& item : items) {
        if (!item.buffers || !CastsShadow(*item.renderer) || !shadows.Covers(item.renderer->Bounds())) continue;
        SetPlacement(caster, item);
        glBindVertexArray(item.buffers->vertexArray);
        glDrawElements(GL_TRIANGLES, item.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
    }
}

void SceneRenderer::SetPlacement(const GlProgram& program, const DrawItem& item) {
    SetMatrix(program, "uModel", item.model);
    glUniform1i(program.Uniform("uSkinCount"), static_cast<GLint>(item.skin.size()));
    if (!item.skin.empty())
        glUniformMatrix4fv(program.Uniform("uSkin"), static_cast<GLsizei>(item.skin.size()), GL_FALSE,
                           glm::value_ptr(item.skin.front()));
}

void SceneRenderer::DrawMesh(const DrawItem& item) {
    const std::shared_ptr<Material> material = item.renderer->SharedMaterial();
    glUseProgram(lit.Id());
    SetPlacement(lit, item);
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(lit.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    const glm::vec4 colour = material ? material->Color() : glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
    glUniform4fv(lit.Uniform("uColor"), 1, glm::value_ptr(colour));
    const glm::vec2 scale = material ? material->GetTextureScale("_MainTex") : glm::vec2(1.0f);
    const glm::vec2 offset = material ? material->GetTextureOffset("_MainTex") : glm::vec2(0.0f);
    glUniform4f(lit.Uniform("uTiling"), scale.x, scale.y, offset.x, offset.y);
    glUniform1i(lit.Uniform("uLit"), material && !IsLit(*material) ? 0 : 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.Get(material ? material->MainTexture() : nullptr));
    glBindVertexArray(item.buffers->vertexArray);
    glDrawElements(GL_TRIANGLES, item.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
}
void SceneRenderer::DrawLine(LineRenderer& line, const Camera& camera) {
    std::vector<glm::vec3> points = line.WorldPositions();
    if (points.size() < 2) return;
    if (line.Loop()) points.push_back(points.front());
    const glm::vec3 eye = camera.Transform().Position();
    std::vector<float> strip;
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(last);
        const glm::vec3 tangent = points[std::min(i + 1, last)] - points[i == 0 ? 0 : i - 1];
        glm::vec3 side = glm::cross(tangent, eye - points[i]);
        if (glm::dot(side, side) < 1e-12f) side = glm::vec3(0.0f, 1.0f, 0.0f);
        side = glm::normalize(side) * (0.5f * glm::mix(line.StartWidth(), line.EndWidth(), t));
        const glm::vec4 colour = glm::mix(line.StartColor(), line.EndColor(), t);
        for (const glm::vec3& p : {points[i] - side, points[i] + side})
            strip.insert(strip.end(), {p.x, p.y, p.z, colour.x, colour.y, colour.z, colour.w});
    }
    const std::shared_ptr<Material> material = line.SharedMaterial();
    glUseProgram(unlit.Id());
    SetMatrix(unlit, "uViewProjection", camera.ProjectionMatrix() * camera.WorldToCameraMatrix());
    glUniform4fv(unlit.Uniform("uColor"), 1, glm::value_ptr(material ? material->Color() : glm::vec4(1.0f)));
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(strip.size() * sizeof(float)), strip.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size() / 7));
}

}  // namespace Engine
