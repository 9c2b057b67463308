#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "platform/desktop/GlMeshCache.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlTextureCache.h"
#include "platform/desktop/ShadowMap.h"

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
// keep the depth buffer.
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
    };

    std::vector<DrawItem> CollectDrawItems(const Camera& camera);
    void BindLights(const Light* sun);
    void CastShadows(const std::vector<DrawItem>& items);
    static void SetPlacement(const GlProgram& program, const DrawItem& item);
    void DrawMesh(const DrawItem& item);
    void DrawLine(LineRenderer& line, const Camera& camera);
    void BindMaterialState(int queue);

    GlProgram lit;
    GlProgram caster;
    GlProgram unlit;
    ShadowMap shadows;
    GlMeshCache meshes;
    GlTextureCache textures;
    unsigned lineArray = 0;
    unsigned lineBuffer = 0;
};

}  // namespace Engine
