/*
 * Finds the mesh through the object's filter and caches its box in world space.
 */
#include "platform/rendering/MeshRenderer.h"

#include "platform/rendering/Mesh.h"

namespace Engine {

Bounds MeshRenderer::Bounds() const {
    MeshFilter* found = filter.Get();
    if (!found) filter = found = GetComponent<MeshFilter>();
    const Engine::Transform& frame = Transform();
    const Mesh* mesh = found ? found->SharedMesh().get() : nullptr;
    // Stamp 0 stands for no mesh; real stamps start at 1, so gaining a mesh changes the stamp.
    return worldBounds.Get(frame, mesh ? mesh->BoundsStamp() : 0, [&]() -> Engine::Bounds {
        if (!mesh) return {frame.Position(), glm::vec3(0.0f)};
        return mesh->Bounds().Transformed(frame.LocalToWorldMatrix());
    });
}

}  // namespace Engine
