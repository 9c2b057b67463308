#pragma once

#include <memory>

#include "platform/core/Component.h"

namespace Engine {

class Mesh;

// Holds the mesh that the object's mesh renderer draws. Mesh() gives this filter its own copy on first access
// ("<name> Instance") so that edits do not reach other users of the shared mesh.
class MeshFilter final : public Component {
public:
    const std::shared_ptr<Engine::Mesh>& SharedMesh() const { return mesh; }
    void SetSharedMesh(std::shared_ptr<Engine::Mesh> value);
    std::shared_ptr<Engine::Mesh> Mesh();
    void SetMesh(std::shared_ptr<Engine::Mesh> value) { SetSharedMesh(std::move(value)); }

private:
    std::shared_ptr<Engine::Mesh> mesh;
    // Weak, so that a freed copy can never be mistaken for a new mesh at the same address.
    std::weak_ptr<Engine::Mesh> ownCopy;
};

}  // namespace Engine
