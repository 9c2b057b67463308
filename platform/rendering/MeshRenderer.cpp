#include "platform/rendering/MeshRenderer.h"

#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"

namespace Engine {

Bounds MeshRenderer::Bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->SharedMesh()) return {Transform().Position(), glm::vec3(0.0f)};
    return filter->SharedMesh()->Bounds().Transformed(Transform().LocalToWorldMatrix());
}

}  // namespace Engine
