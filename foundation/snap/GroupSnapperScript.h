#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "foundation/snap/SnapScriptableObject.h"
#include "foundation/snap/SnappedObject.h"
#include "platform/core/Component.h"

namespace Valkord::Respawning::Snap {

// Moves a set of scene objects between stored arrangements, and stores their current placement as one. A
// tool for building scenes; nothing in play calls it. registerUndo belongs to the scene editor's undo and
// does nothing in the game.
class GroupSnapperScript : public Engine::Behaviour {
public:
    // Scene-set.
    std::shared_ptr<SnapScriptableObject> snapData;
    std::vector<SnappedObject> snappedObjects{SnappedObject()};

    // Applies the first arrangement of that name; an unknown name is logged as an error and moves nothing.
    void ApplySnap(std::string_view snapName, bool registerUndo);
    // Sets the local position and rotation of every object whose group holds that arrangement; the others
    // keep their place.
    void ApplySnap(int snapIndex, bool registerUndo);
    // Stores the objects' local placements as arrangement index, over any placement stored there before.
    void SnapToIndex(int index);

private:
    // The snap data, or null after logging that there is none.
    SnapScriptableObject* Data() const;
};

}  // namespace Valkord::Respawning::Snap
