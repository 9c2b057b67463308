/*
 * Applies and records arrangements by matching each listed object to its group in the snap data.
 * Applying by name only finds the index and hands over to the overload that moves the objects;
 * SnapToIndex goes the other way and writes their placements into the data. Entries without a game
 * object are skipped in both directions.
 */
#include "foundation/snap/GroupSnapperScript.h"

#include <algorithm>

#include "platform/core/Debug.h"

namespace Valkord::Respawning::Snap {

void GroupSnapperScript::ApplySnap(std::string_view snapName, bool registerUndo) {
    SnapScriptableObject* data = Data();
    if (!data) return;
    const auto found = std::find(data->snapNames.begin(), data->snapNames.end(), snapName);
    if (found == data->snapNames.end()) {
        Engine::Debug::LogError("Snap '{0}' was not found.", snapName);
        return;
    }
    ApplySnap(static_cast<int>(found - data->snapNames.begin()), registerUndo);
}

void GroupSnapperScript::ApplySnap(int snapIndex, bool) {
    SnapScriptableObject* data = Data();
    if (!data) return;
    for (const SnappedObject& object : snappedObjects) {
        if (!object.gameObject) continue;
        SnapGroup* group = nullptr;
        SnapItem item;
        // The group must be found first, since the second test dereferences it. A miss leaves item
        // all zero, so going on would move the object to its local origin.
        if (!data->TryGetBySnappedObject(object, group) || !group->TryGetByIndex(snapIndex, item)) continue;
        object.gameObject->Transform().SetLocalPositionAndRotation(item.position, item.rotation);
    }
}

void GroupSnapperScript::SnapToIndex(int index) {
    SnapScriptableObject* data = Data();
    if (!data) return;
    for (const SnappedObject& object : snappedObjects) {
        if (!object.gameObject) continue;
        const Engine::Transform& placed = object.gameObject->Transform();
        // Only the placement is stored; snapNames stays as it is, so an index beyond its names can
        // be applied by number only.
        data->SaveSnap(object, {index, placed.LocalPosition(), placed.LocalRotation()});
    }
}

SnapScriptableObject* GroupSnapperScript::Data() const {
    if (!snapData) Engine::Debug::LogError("GroupSnapperScript on '{0}' has no snap data.", GameObject().Name());
    return snapData.get();
}

}  // namespace Valkord::Respawning::Snap
