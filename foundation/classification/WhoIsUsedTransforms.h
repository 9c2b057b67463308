#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Transform.h"

namespace App {

// The roots already counted in one query (an explosion's overlap, a beam's sweep), so that an entity touched
// by many colliders counts once. Owned by the caller and cleared at the start of each query; a query meets
// few entities, so a flat list is enough, and once it has grown, clearing and refilling allocate nothing.
class WhoIsUsedTransforms {
public:
    void Clear() { transforms.clear(); }
    bool Contains(const Engine::Transform* transform) const {
        return std::find(transforms.begin(), transforms.end(), transform) != transforms.end();
    }
    // False when it was already there.
    bool Add(const Engine::Transform* transform) {
        if (Contains(transform)) return false;
        transforms.push_back(transform);
        return true;
    }
    int Count() const { return static_cast<int>(transforms.size()); }

private:
    std::vector<const Engine::Transform*> transforms;
};

}  // namespace App
