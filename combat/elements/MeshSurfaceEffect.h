#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App::Combat {

// An effect drawn over the surface of another object's mesh (flames, acid, sparks on a body). Its user binds
// it to the mesh it covers; the object of the effect shows it, the enabled flag lets it follow the mesh.
class MeshSurfaceEffect : public Engine::Behaviour {
public:
    Engine::GameObject* Mesh() const { return mesh.Get(); }
    void SetMesh(Engine::GameObject* value) { mesh = value; }
    // Forgets the covered mesh.
    void Clear() { mesh = nullptr; }

private:
    Engine::Ref<Engine::GameObject> mesh;
};

}  // namespace App::Combat
