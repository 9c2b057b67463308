#pragma once

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/desktop/CasterMotion.h"
#include "platform/desktop/GlMeshCache.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlTextureCache.h"
#include "platform/desktop/SceneLights.h"
#include "platform/desktop/ShadowMap.h"
#include "platform/rendering/Bounds.h"

namespace Engine {

class Camera;
class Light;
class LineRenderer;
class Renderer;

// Draws the current world through one camera into the bound framebuffer: the background colour, the enabled
// mesh renderers of the layers the camera sees (skinned ones posed by their bones; material colour and main
// texture, lit by up to eight enabled lights, fogged toward the background colour up to the far clip) and the
// line renderers as strips facing the camera. The sun (ShadowMap::CastingLight) throws the shadows of the
// solid, lit meshes near the camera. Materials are drawn in render-queue order; queues from 2500 on blend and
// keep the depth buffer. Meshes outside the camera's view are skipped, and solid ones are drawn nearest first,
// so that the depth test spares the pixels hidden behind them the lighting.
class SceneRenderer {
public:
    SceneRenderer();

    void Render(const Camera& camera, int width, int height);

private:
    // One renderer of this frame: a line, or an uploaded mesh with what places it (skin matrices for a posed
    // skinned mesh, else none).
    struct DrawItem {
        Renderer* renderer;
        LineRenderer* line;
        const GlMeshCache::Buffers* buffers;
        glm::mat4 model;
        std::vector<glm::mat4> skin;
        Bounds bounds;
        int queue;
        bool seen;
    };

    std::vector<DrawItem> CollectDrawItems(const Camera& camera);
    void BindLights(const GlProgram& program, const Light* sun);
    // The lit program with room for that many lights besides the key light: its index in litPrograms.
    static std::size_t LitProgramFor(int otherLights);
    // Into a program with that many slots for lights besides the key light: those that reach one mesh.
    void BindOtherLights(const GlProgram& program, int slots, const SceneLights::Reach& reach) const;
    void CastShadows(const std::vector<DrawItem>& items);
    static void SetPlacement(const GlProgram& program, const DrawItem& item);
    void DrawMesh(const DrawItem& item);
    void DrawLine(LineRenderer& line, const Camera& camera);
    void BindMaterialState(int queue);

    // How many lights besides the key light each lit program has room for (see LitFragmentSource); the last
    // takes all that SceneLights gives.
    static constexpr std::array<int, 5> OtherLightSlots{0, 1, 2, 4, SceneLights::MaxLights};
    std::array<std::unique_ptr<GlProgram>, OtherLightSlots.size()> litPrograms;
    GlProgram caster;
    GlProgram skinnedCaster;
    GlProgram skinnedLit;
    GlProgram unlit;
    SceneLights sceneLights;
    ShadowMap shadows;
    CasterMotion casterMotion;
    // Whether this frame's lit meshes may look up the sun's shadow map.
    bool sunShadowBound = false;
    GlMeshCache meshes;
    GlTextureCache textures;
    unsigned lineArray = 0;
    unsigned lineBuffer = 0;
};

}  // namespace Engine
