/*
 * Draws what a camera sees of the world with OpenGL. Render turns the renderers into sorted draw
 * items, lets them throw the sun's shadow into a depth map, then draws the seen ones into the
 * framebuffer that was bound on entry. Uniforms shared by the whole frame are set once per lit
 * program before the draw loop, and DrawMesh adds those of a single mesh; lines go through a
 * program of their own. The light list, the fitted shadow map and sunShadowBound are shared state
 * that must be set up before the first mesh is drawn.
 */
#include "platform/desktop/SceneRenderer.h"

#include <algorithm>
#include <array>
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

// From this queue on, things are blended: they write no depth, throw no shadow and keep the
// world's order.
constexpr int TransparentQueue = 2500;
// Bones a skinned mesh may have for the vertex shader to pose it; one with more is drawn as bound.
constexpr int MaxSkinBones = 32;
// Unit 0 is left to the material's texture, so binding one does not push out the shadow map.
constexpr int ShadowTextureUnit = 1;

// Every mesh goes through this: a rigid mesh by its model matrix, a skinned one by its bones (mirrors
// MeshSkinning::VertexMatrix, with the model matrix as the rest matrix). Rigid meshes get programs without the
// bones: the software renderer shades vertices on the calling thread and pays for the skinning loop on every
// vertex, even one it does not apply to.
const std::string MeshVertexCommon = R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProjection;
#ifdef SKINNED
layout(location = 4) in ivec4 aBones;
layout(location = 5) in vec4 aWeights;
uniform int uSkinCount;
uniform mat4 uSkin[)" + std::to_string(MaxSkinBones) + R"(];
mat4 VertexMatrix() {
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
#else
mat4 VertexMatrix() { return uModel; }
#endif
)";

// uTiling holds the texture scale in xy and the offset in zw: with scale 2 and offset 0.5, a
// coordinate of 1 becomes 2.5. Tiling, world position and colour are handed on for the fragment
// shader to light and fog.
const std::string LitVertexBody = MeshVertexCommon + R"(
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
#ifdef SKINNED
    // Bones carry no scale worth correcting for, so a skinned normal turns with the blended matrix.
    vNormal = mat3(model) * aNormal;
#else
    vNormal = uNormalMatrix * aNormal;
#endif
    vUv = aUv * uTiling.xy + uTiling.zw;
    vColor = aColor;
    gl_Position = uViewProjection * world;
}
)";

// Poses vertices through the same VertexMatrix as the lit programs, so a shadow matches the pose
// of the mesh that throws it.
const std::string CasterVertexBody = MeshVertexCommon + R"(
void main() { gl_Position = uViewProjection * (VertexMatrix() * vec4(aPosition, 1.0)); }
)";

// GLSL wants the version line before anything else, so the define goes between it and the body,
// which carries no version of its own.
std::string VertexSource(const std::string& body, bool skinned) {
    return std::string("#version 330 core\n") + (skinned ? "#define SKINNED\n" : "") + body;
}

// The shadow map takes depth alone, which OpenGL writes without any help from the fragment shader.
const char* const CasterFragmentSource = R"(#version 330 core
void main() {}
)";

// The key light (the sun) is lit on its own; uShadowed tells whether it throws its shadow here. The other lights
// that reach this mesh (type 0 directional, 1 point, 2 spot; direction is where the light shines; unused slots
// black) are lit by programs of their own, each with a loop of a fixed count that the compiler unrolls: the
// software renderer pays dearly for a loop of a uniform count and for uniform arrays indexed at run time, on every
// pixel even when the loop runs no pass, and for every slot of an unrolled one. Most of the city is reached by
// the sun alone.
std::string LitFragmentSource(int otherLights) {
    // With 0 other lights the define is left out, and with it the light uniforms and the loop. A
    // lamp's light falls off with the square of what is left of its range: at distance 5 of a
    // range of 10, f is 0.5 and a quarter of the light arrives. Fog is squared likewise, so
    // halfway to uFogEnd a pixel takes a quarter of the fog colour.
    return std::string("#version 330 core\n") +
           (otherLights > 0 ? "#define OTHER_LIGHTS " + std::to_string(otherLights) + "\n" : "") + R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uTextured;
uniform sampler2DShadow uShadowMap;
uniform mat4 uShadowMatrix;
uniform int uShadowed;
uniform float uShadowStrength;
uniform float uShadowTexel;
uniform vec3 uKeyDirection;
uniform vec3 uKeyColor;
uniform vec4 uColor;
uniform vec3 uCamera;
uniform float uFogEnd;
uniform vec3 uFogColor;
uniform vec3 uAmbient;
uniform int uLit;
#ifdef OTHER_LIGHTS
uniform int uLightType[OTHER_LIGHTS];
uniform vec3 uLightPosition[OTHER_LIGHTS];
uniform vec3 uLightDirection[OTHER_LIGHTS];
uniform vec3 uLightColor[OTHER_LIGHTS];
uniform float uLightRange[OTHER_LIGHTS];
uniform float uLightCosCutoff[OTHER_LIGHTS];
#endif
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
    // A material without a texture samples none: white would change nothing, and sampling is dear.
    vec4 base = uColor * vColor;
    if (uTextured == 1) base *= texture(uTexture, vUv);
    vec3 colour = base.rgb;
    if (uLit == 1) {
        vec3 n = normalize(vNormal);
        // Both faces are lit alike, as graybox meshes come with either winding.
        float key = abs(dot(n, uKeyDirection));
        if (uShadowed == 1) key *= Sunlit(n, -uKeyDirection);
        vec3 light = uAmbient + uKeyColor * key;
#ifdef OTHER_LIGHTS
        for (int i = 0; i < OTHER_LIGHTS; ++i) {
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
            // toLight is a unit vector or, in an unused slot (directional, without a direction), zero: never NaN.
            light += uLightColor[i] * abs(dot(n, toLight)) * attenuation;
        }
#endif
        colour *= light;
    }
    float fog = clamp(distance(vWorld, uCamera) / uFogEnd, 0.0, 1.0);
    fog = fog * fog;
    fragColor = vec4(mix(colour, uFogColor, fog), base.w);
}
)";
}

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

// No lights and no fog here: a line keeps its tinted colour at whatever distance.
const char* const LineFragmentSource = R"(#version 330 core
in vec4 vColor;
uniform vec4 uColor;
out vec4 fragColor;
void main() { fragColor = vColor * uColor; }
)";

// The layer is a bit's index in the mask: a renderer on layer 3 is seen when the mask has the bit
// of value 8.
bool Sees(const Camera& camera, const Renderer& renderer) {
    return (camera.CullingMask() & (1 << renderer.GameObject().Layer())) != 0;
}

// Without a material a renderer counts as solid, since 2000 lies below TransparentQueue.
int QueueOf(const Material* material) { return material ? material->RenderQueue() : 2000; }

// Materials of shaders named for no lighting ("Unlit/...", sprites, particles) ignore the lights.
bool IsLit(const Material& material) {
    // Only the start of the name counts, and case matters; a shader with any other name is lit.
    const std::string_view name = material.Shader()->Name();
    return !(name.starts_with("Unlit") || name.starts_with("Sprites") || name.starts_with("Particles") ||
             name.starts_with("UI"));
}

// Glows, markings and effects are drawn unlit or blended; only solid, lit things throw shadows.
bool CastsShadow(const Renderer& renderer) {
    // A renderer without a material is drawn solid and lit by DrawMesh, so it throws a shadow too.
    const std::shared_ptr<Material> material = renderer.SharedMaterial();
    return !material || (QueueOf(material.get()) < TransparentQueue && IsLit(*material));
}

// Writes to the program in use, so the caller must have made this one current. glm stores matrices
// by column as OpenGL expects, hence no transpose.
void SetMatrix(const GlProgram& program, const char* name, const glm::mat4& m) {
    glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace

// Compiles the programs and describes the line buffer's layout, so an OpenGL context must be
// current before construction. The skinned lit program gets the full MaxLights slots; rigid meshes
// choose among the variants built at the end.
SceneRenderer::SceneRenderer()
    : caster(VertexSource(CasterVertexBody, false).c_str(), CasterFragmentSource),
      skinnedCaster(VertexSource(CasterVertexBody, true).c_str(), CasterFragmentSource),
      skinnedLit(VertexSource(LitVertexBody, true).c_str(), LitFragmentSource(SceneLights::MaxLights).c_str()),
      unlit(LineVertexSource, LineFragmentSource) {
    glGenVertexArrays(1, &lineArray);
    glGenBuffers(1, &lineBuffer);
    glBindVertexArray(lineArray);
    glBindBuffer(GL_ARRAY_BUFFER, lineBuffer);
    glEnableVertexAttribArray(0);
    // A line vertex is 7 floats, 28 bytes: the position at byte 0 and the colour at byte 12.
    // DrawLine fills the buffer in this order, and the locations 0 and 3 are those of
    // LineVertexSource, so the three must change together.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(float) * 7, nullptr);
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(float) * 7, reinterpret_cast<void*>(sizeof(float) * 3));
    glBindVertexArray(0);
    for (std::size_t i = 0; i < OtherLightSlots.size(); ++i)
        litPrograms[i] = std::make_unique<GlProgram>(VertexSource(LitVertexBody, false).c_str(),
                                                     LitFragmentSource(OtherLightSlots[i]).c_str());
}

// Finds the first variant with room for the lights. OtherLightSlots must therefore rise and hold a
// count of at least MaxLights, which DrawMesh asks for with skinned meshes; 0 lights give the
// first variant.
std::size_t SceneRenderer::LitProgramFor(int otherLights) {
    std::size_t i = 0;
    while (OtherLightSlots[i] < otherLights) ++i;
    return i;
}

// Blended things still test against the depth of solid ones but leave none of their own, so one
// does not hide another drawn after it. Blending itself stays on for the whole pass.
void SceneRenderer::BindMaterialState(int queue) {
    const bool transparent = queue >= TransparentQueue;
    glDepthMask(transparent ? GL_FALSE : GL_TRUE);
}

// Items outside the camera's view are collected as well, with seen false: their shadows may still
// fall into it. CastShadows goes by the shadow map's own coverage, and Render skips them when
// drawing.
std::vector<SceneRenderer::DrawItem> SceneRenderer::CollectDrawItems(const Camera& camera) {
    std::vector<DrawItem> items;
    for (Renderer* renderer : World::Current().Module<RenderingSystem>().Renderers()) {
        if (!renderer->IsEnabled() || !renderer->GameObject().ActiveInHierarchy() || !Sees(camera, *renderer)) continue;
        auto* line = dynamic_cast<LineRenderer*>(renderer);
        const Bounds bounds = renderer->Bounds();
        // Lines are kept whatever their box says, as it leaves out their width.
        const bool seen = line || camera.SeesBounds(bounds);
        DrawItem item{renderer, line, nullptr, renderer->Transform().LocalToWorldMatrix(), {}, bounds,
                      QueueOf(renderer->SharedMaterial().get()), seen};
        std::shared_ptr<Mesh> mesh;
        if (dynamic_cast<MeshRenderer*>(renderer)) {
            const auto* filter = renderer->GameObject().GetComponent<MeshFilter>();
            if (filter) mesh = filter->SharedMesh();
        } else if (auto* skinned = dynamic_cast<SkinnedMeshRenderer*>(renderer)) {
            mesh = skinned->SharedMesh();
            // Without readable bone weights the skin stays empty, and an empty skin is what marks
            // an item as rigid from here on: it picks the program and places the mesh by its model
            // matrix.
            if (mesh && mesh->IsReadable() && !mesh->BoneWeights().empty()) item.skin = skinned->SkinMatrices();
            // The shader's array has room for 32 matrices, so a mesh with 33 falls back to the
            // rigid path whole rather than being posed by some of its bones.
            if (item.skin.size() > static_cast<std::size_t>(MaxSkinBones)) item.skin.clear();
        }
        if (mesh) {
            item.buffers = meshes.Get(mesh);
            if (!item.buffers || item.buffers->indexCount == 0) continue;
        }
        // A renderer with neither a line nor a mesh has nothing to draw and drops out here.
        if (item.line || item.buffers) items.push_back(std::move(item));
    }
    // Solid things nearest first (by the nearest point of their box); blended ones keep the world's order.
    const glm::vec3 eye = camera.Transform().Position();
    // Clamping the eye into the box gives the box's nearest point, and an eye inside the box gives
    // 0. The squared distance orders items as the distance would, without a root.
    const auto distance = [&eye](const DrawItem& item) {
        const glm::vec3 nearest = glm::clamp(eye, item.bounds.Min(), item.bounds.Max());
        return glm::dot(nearest - eye, nearest - eye);
    };
    // Nearest first lets the depth test reject hidden pixels before they are shaded. Two blended
    // items of one queue compare as equal both ways, so the stable sort leaves them in their
    // order; queue 2000 still goes before 3000, however far away it is.
    std::stable_sort(items.begin(), items.end(), [&distance](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        return a.queue < TransparentQueue && distance(a) < distance(b);
    });
    return items;
}

// Shadows go first, since the lit pass reads the finished map. Collecting comes before both, as
// the same items serve the two passes.
void SceneRenderer::Render(const Camera& camera, int width, int height) {
    // The shadow pass draws into another framebuffer, so the caller's is remembered here and
    // handed to EndCasting, to go on drawing there.
    GLint target = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    const std::vector<DrawItem> items = CollectDrawItems(camera);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    // Meshes come with either winding, so culling back faces would make some of them vanish.
    glDisable(GL_CULL_FACE);

    const Light* sun = ShadowMap::CastingLight();
    if (sun) {
        // Fit comes before casting and drawing: Covers, LightViewProjection and TexelSize are all
        // asked about the map as placed for this frame.
        shadows.Fit(*sun, camera);
        CastShadows(items);
        ShadowMap::EndCasting(static_cast<unsigned>(target));
    }

    // Set after the shadow pass, so that a viewport used for the map does not carry over to the
    // picture.
    glViewport(0, 0, width, height);
    const glm::vec4 background = camera.BackgroundColor();
    glClearColor(background.x, background.y, background.z, 1.0f);
    // glClear obeys the depth mask: with depth writes off, the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    const glm::mat4 viewProjection = camera.ProjectionMatrix() * camera.WorldToCameraMatrix();
    const glm::vec3 eye = camera.Transform().Position();

    sceneLights.Gather(camera, sun);
    // The map holds the sun's shadow, so it may darken the key light only when that is the sun.
    // When another directional light has taken its place, the meshes are drawn unshadowed.
    sunShadowBound = sun && sceneLights.Key() && sceneLights.Key()->light == sun;
    // The map stays bound when unused, as the shadow sampler must always have a depth texture behind it.
    glActiveTexture(GL_TEXTURE0 + ShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, shadows.DepthTexture());
    glActiveTexture(GL_TEXTURE0);
    // These programs share LitFragmentSource and so the uniforms below. The line program is left
    // out, as DrawLine sets its own.
    std::vector<const GlProgram*> lighting{&skinnedLit};
    for (const std::unique_ptr<GlProgram>& program : litPrograms) lighting.push_back(program.get());
    for (const GlProgram* program : lighting) {
        // Uniforms stay with their program, so what is set here still holds when DrawMesh switches
        // between programs.
        glUseProgram(program->Id());
        SetMatrix(*program, "uViewProjection", viewProjection);
        glUniform3fv(program->Uniform("uCamera"), 1, glm::value_ptr(eye));
        // Fog is full at the far plane and takes the background's colour, so distant things fade
        // into it before they are clipped.
        glUniform1f(program->Uniform("uFogEnd"), camera.FarClipPlane());
        glUniform3fv(program->Uniform("uFogColor"), 1, glm::value_ptr(glm::vec3(background)));
        glUniform1i(program->Uniform("uTexture"), 0);
        BindLights(*program, sun);
    }

    for (const DrawItem& item : items) {
        if (!item.seen) continue;
        BindMaterialState(item.queue);
        if (item.line)
            DrawLine(*item.line, camera);
        else
            DrawMesh(item);
    }
    // Blended items may have left depth writes off. The next frame casts its shadows before Render
    // sets the mask again, and casters would then leave nothing in the map.
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    // The items point at buffers got from the mesh cache, so collecting waits until the last one
    // is drawn.
    meshes.Collect();
    textures.Collect();
}

// Sets the lighting that is the same for all meshes of the frame; the program must be in use.
// Without a key light its colour is black, so that term adds nothing.
void SceneRenderer::BindLights(const GlProgram& program, const Light* sun) {
    const SceneLights::Entry* key = sceneLights.Key();
    glUniform3fv(program.Uniform("uKeyDirection"), 1, glm::value_ptr(key ? key->direction : glm::vec3(0.0f)));
    glUniform3fv(program.Uniform("uKeyColor"), 1, glm::value_ptr(key ? key->colour : glm::vec3(0.0f)));
    // Without lights the scene keeps its material colours; with them, a soft sky fill keeps shadows readable.
    glUniform3fv(program.Uniform("uAmbient"), 1,
                 glm::value_ptr(sceneLights.AnyEnabled() ? glm::vec3(0.35f, 0.37f, 0.42f) : glm::vec3(1.0f)));
    // Set even when no shadow is used: both samplers would otherwise stay on unit 0, and OpenGL
    // refuses to draw when samplers of different types share a unit.
    glUniform1i(program.Uniform("uShadowMap"), ShadowTextureUnit);
    // The shader reads the remaining values only when uShadowed is 1, which DrawMesh sets only if
    // sunShadowBound holds. That also means sun is not null below.
    if (!sunShadowBound) return;
    SetMatrix(program, "uShadowMatrix", shadows.LightViewProjection());
    glUniform1f(program.Uniform("uShadowStrength"), std::clamp(sun->ShadowStrength(), 0.0f, 1.0f));
    glUniform1f(program.Uniform("uShadowTexel"), shadows.TexelSize());
}

// Fills as many slots as the program was compiled with, which must be no fewer than reach.count,
// or lights would be left out. A program without slots has none of these uniforms.
void SceneRenderer::BindOtherLights(const GlProgram& program, int slots, const SceneLights::Reach& reach) const {
    if (slots == 0) return;
    constexpr int Slots = SceneLights::MaxLights;
    std::array<GLint, Slots> types{};
    std::array<glm::vec3, Slots> positions{}, directions{}, colours{};
    std::array<float, Slots> ranges{}, cosCutoffs{};
    // Slots past reach.count keep a zero colour and so add no light; a range of 1 keeps their
    // division by the range finite.
    ranges.fill(1.0f);
    for (int slot = 0; slot < reach.count; ++slot) {
        const SceneLights::Entry& light = sceneLights.Lights()[static_cast<std::size_t>(reach.indices[slot])];
        // The shader compares with plain numbers, so the values of LightType must stay 0 for
        // directional, 1 for point and 2 for spot.
        types[slot] = static_cast<GLint>(light.type);
        positions[slot] = light.position;
        directions[slot] = light.direction;
        colours[slot] = light.colour;
        ranges[slot] = light.range;
        cosCutoffs[slot] = light.cosCutoff;
    }
    glUniform1iv(program.Uniform("uLightType"), slots, types.data());
    // The vectors lie in the array one after another as three floats each, so a pointer to the
    // first serves for all slots.
    glUniform3fv(program.Uniform("uLightPosition"), slots, glm::value_ptr(positions.front()));
    glUniform3fv(program.Uniform("uLightDirection"), slots, glm::value_ptr(directions.front()));
    glUniform3fv(program.Uniform("uLightColor"), slots, glm::value_ptr(colours.front()));
    glUniform1fv(program.Uniform("uLightRange"), slots, ranges.data());
    glUniform1fv(program.Uniform("uLightCosCutoff"), slots, cosCutoffs.data());
}

// Splits the casters into still and moving ones, so that the still ones are redrawn only when
// BeginStillCasting asks for it, while the moving ones are drawn each time.
void SceneRenderer::CastShadows(const std::vector<DrawItem>& items) {
    casterMotion.BeginFrame();
    std::vector<const DrawItem*> still;
    std::vector<const DrawItem*> moving;
    for (const DrawItem& item : items) {
        // Lines have no buffers and throw no shadow. Whether the camera sees the item is not
        // asked, as a wall behind it can shade the ground ahead.
        if (!item.buffers || !CastsShadow(*item.renderer) || !shadows.Covers(item.bounds)) continue;
        if (casterMotion.IsStill(item.renderer, *item.buffers, item.model, !item.skin.empty()))
            still.push_back(&item);
        else
            moving.push_back(&item);
    }
    // Both programs get the light's matrix up front; the draws below then set only what differs
    // between casters.
    for (const GlProgram* program : {&caster, &skinnedCaster}) {
        glUseProgram(program->Id());
        SetMatrix(*program, "uViewProjection", shadows.LightViewProjection());
    }
    const auto draw = [this](const std::vector<const DrawItem*>& casters) {
        for (const DrawItem* item : casters) {
            const GlProgram& program = item->skin.empty() ? caster : skinnedCaster;
            glUseProgram(program.Id());
            SetPlacement(program, *item);
            glBindVertexArray(item->buffers->vertexArray);
            glDrawElements(GL_TRIANGLES, item->buffers->indexCount, GL_UNSIGNED_INT, nullptr);
        }
    };
    // The fingerprint is asked for once all casters have gone through IsStill. Still casters go
    // first, and the moving ones are added after BeginCasting.
    if (shadows.BeginStillCasting(casterMotion.StillFingerprint())) draw(still);
    shadows.BeginCasting();
    draw(moving);
}

// Serves the caster and lit programs alike, as both build on MeshVertexCommon. Rigid programs have
// no uSkinCount; OpenGL ignores a uniform set at location -1, the one it reports for a missing
// name.
void SceneRenderer::SetPlacement(const GlProgram& program, const DrawItem& item) {
    SetMatrix(program, "uModel", item.model);
    glUniform1i(program.Uniform("uSkinCount"), static_cast<GLint>(item.skin.size()));
    if (!item.skin.empty())
        glUniformMatrix4fv(program.Uniform("uSkin"), static_cast<GLsizei>(item.skin.size()), GL_FALSE,
                           glm::value_ptr(item.skin.front()));
}

// Needs the frame's uniforms from Render already in place, and sets whatever varies by mesh anew
// each time, since the program still holds the values of the last mesh drawn with it.
void SceneRenderer::DrawMesh(const DrawItem& item) {
    const std::shared_ptr<Material> material = item.renderer->SharedMaterial();
    const bool lighted = !material || IsLit(*material);
    // An unlit material gets an empty reach and so the variant with the fewest slots.
    const SceneLights::Reach reach = lighted ? sceneLights.Reaching(item.bounds) : SceneLights::Reach{};
    // Skinned meshes are few and small on screen, so one program with room for every light serves them all.
    const bool skinned = !item.skin.empty();
    // The variant also tells BindOtherLights how many slots to fill, so for a skinned mesh it must
    // match the MaxLights that skinnedLit was compiled with.
    const std::size_t variant = LitProgramFor(skinned ? SceneLights::MaxLights : reach.count);
    const GlProgram& program = skinned ? skinnedLit : *litPrograms[variant];
    glUseProgram(program.Id());
    SetPlacement(program, item);
    // The inverse transpose keeps normals square to a surface that is scaled unevenly: stretching
    // x by 2 halves a normal's x. The shader normalizes the length afterwards.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
    glUniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
    // A missing material shows as magenta, which stands out in the scene.
    const glm::vec4 colour = material ? material->Color() : glm::vec4(1.0f, 0.0f, 1.0f, 1.0f);
    glUniform4fv(program.Uniform("uColor"), 1, glm::value_ptr(colour));
    const glm::vec2 scale = material ? material->GetTextureScale("_MainTex") : glm::vec2(1.0f);
    const glm::vec2 offset = material ? material->GetTextureOffset("_MainTex") : glm::vec2(0.0f);
    glUniform4f(program.Uniform("uTiling"), scale.x, scale.y, offset.x, offset.y);
    glUniform1i(program.Uniform("uLit"), lighted ? 1 : 0);
    // A mesh whose box the map does not cover skips the shadow lookup, which would otherwise be
    // paid for on its every pixel.
    glUniform1i(program.Uniform("uShadowed"), lighted && sunShadowBound && shadows.Covers(item.bounds) ? 1 : 0);
    BindOtherLights(program, OtherLightSlots[variant], reach);
    const std::shared_ptr<Texture> texture = material ? material->MainTexture() : nullptr;
    glUniform1i(program.Uniform("uTextured"), texture ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textures.Get(texture));
    glBindVertexArray(item.buffers->vertexArray);
    glDrawElements(GL_TRIANGLES, item.buffers->indexCount, GL_UNSIGNED_INT, nullptr);
}

// Builds a flat ribbon that faces the camera, with two vertices for each point, and uploads it
// anew on every call, as its shape depends on where the eye is.
void SceneRenderer::DrawLine(LineRenderer& line, const Camera& camera) {
    std::vector<glm::vec3> points = line.WorldPositions();
    if (points.size() < 2) return;
    // Repeating the first point closes the loop: 4 corners become 5 points and so 4 sides.
    if (line.Loop()) points.push_back(points.front());
    const glm::vec3 eye = camera.Transform().Position();
    std::vector<float> strip;
    const std::size_t last = points.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        // Width and colour blend by the point's index, not by length: 3 points get 0, 0.5 and 1
        // however they are spaced. There are at least two points, so last is not 0.
        const float t = static_cast<float>(i) / static_cast<float>(last);
        // An inner point takes the direction between its two neighbours, which evens out the bend;
        // an end point has just one neighbour and uses itself for the other.
        const glm::vec3 tangent = points[std::min(i + 1, last)] - points[i == 0 ? 0 : i - 1];
        glm::vec3 side = glm::cross(tangent, eye - points[i]);
        // The cross product vanishes where points coincide or the line runs straight at the eye.
        // Normalizing that would give NaN, so the world's up stands in.
        if (glm::dot(side, side) < 1e-12f) side = glm::vec3(0.0f, 1.0f, 0.0f);
        // Half the width goes to either side: from 0.2 to 0.4 at t 0.5 the width is 0.3, so the
        // edges lie 0.15 from the point.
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
    // Seven floats make one vertex, so 3 points give 42 floats and 6 vertices, a strip of 4
    // triangles.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(strip.size() / 7));
}

}  // namespace Engine
