#pragma once

#include <memory>

#include "platform/desktop/GlMeshCache.h"
#include "platform/desktop/GlProgram.h"
#include "platform/desktop/GlTextureCache.h"

namespace Engine {

class Camera;
class LineRenderer;
class Mesh;
class Renderer;

// Draws the current world through one camera into the bound framebuffer: the background colour, the enabled
// mesh renderers (skinned ones in their bind pose) of the layers the camera sees (material colour and main texture, lit by up to eight enabled
// lights, fogged toward the background colour up to the far clip) and the line renderers as strips facing
// the camera. Materials are drawn in render-queue order; queues from 2500 on blend and keep the depth buffer.
class SceneRenderer {
public:
    SceneRenderer();

    void Render(const Camera& camera, int width, int height);

private:
    void DrawMesh(Renderer& renderer, const std::shared_ptr<Mesh>& mesh);
    void DrawLine(LineRenderer& line, const Camera& camera);
    void BindMaterialState(int queue);

    GlProgram lit;
    GlProgram unlit;
    GlMeshCache meshes;
    GlTextureCache textures;
    unsigned lineArray = 0;
    unsigned lineBuffer = 0;
};

}  // namespace Engine
