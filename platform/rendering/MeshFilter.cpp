/*
 * Swaps the shared mesh for a private copy when one is asked for.
 */
#include "platform/rendering/MeshFilter.h"

#include "platform/rendering/Mesh.h"

namespace Engine {

void MeshFilter::SetSharedMesh(std::shared_ptr<Engine::Mesh> value) { mesh = std::move(value); }

std::shared_ptr<Mesh> MeshFilter::Mesh() {
    // A match with ownCopy means the copy was already made, so it is returned again.
    if (!mesh || mesh == ownCopy.lock()) return mesh;
    auto copy = std::make_shared<Engine::Mesh>(*mesh);
    copy->SetName(mesh->Name() + " Instance");
    mesh = copy;
    ownCopy = copy;
    return copy;
}

}  // namespace Engine
