#pragma once

#include <vector>

namespace Engine {

class GameObject;

// Static batching: the meshes of objects that never move are joined into one mesh per material (and layer),
// so that a back end draws a block of the city in a few calls instead of one per box. The joined meshes are
// drawn by new children of the root named "Combined Mesh (<material>)"; the renderers they replace are
// switched off, while their objects, colliders and other components stay as they are. A renderer takes part
// when it is enabled on an active object, draws a readable mesh of its mesh filter with exactly one
// material, and is not itself a batch. Geometry is fixed as it stands: moving a batched object later leaves
// its picture behind.
class StaticBatchingUtility {
public:
    // Everything under the root (the root included). Returns the number of renderers batched.
    static int Combine(GameObject& root);
    // The given objects and everything under them, with the batches under the root.
    static int Combine(const std::vector<GameObject*>& objects, GameObject& root);
};

}  // namespace Engine
