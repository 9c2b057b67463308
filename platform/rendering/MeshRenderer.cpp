#include "platform/rendering/MeshRenderer.h"

#include "platform/rendering/Mesh.h"

namespace Engine {

Bounds MeshRenderer::Bounds() const {
    MeshFilter* found = filter.Get();
    if (!found) filter = found = GetComponent<MeshFilter>();
    if (!found || !found->SharedMesh()) return {Transform().Position(), glm::vec3(0.0f)};
    return found->SharedMesh()->Bounds().Transformed(Transform().LocalToWorldMatrix());
}

}  // namespace Engine
