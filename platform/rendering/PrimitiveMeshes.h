#pragma once

#include <memory>

namespace Engine {

class Mesh;

// Unit-sized meshes for graybox content, centred on the origin: a 1 m cube, a sphere of diameter 1, a
// capsule 2 m tall and 1 m wide, a cylinder 2 m tall and 1 m wide, and a 10 m by 10 m plane facing +Y.
// Each is made once and shared.
class PrimitiveMeshes {
public:
    static std::shared_ptr<Mesh> Box();
    static std::shared_ptr<Mesh> Sphere();
    static std::shared_ptr<Mesh> Capsule();
    static std::shared_ptr<Mesh> Cylinder();
    static std::shared_ptr<Mesh> Plane();
};

}  // namespace Engine
