/*
 * Keeps one object's placements in a flat list that is searched by the item's own index, not by
 * its position. The id and its hash change together in the constructor and SetTid, because groups
 * are matched by hash.
 */
#include "foundation/snap/SnapGroup.h"

#include <functional>

namespace Valkord::Respawning::Snap {

// The hash reads this->tid because the parameter of the same name has already been moved from.
SnapGroup::SnapGroup(std::string tid) : tid(std::move(tid)), tidHash(std::hash<std::string>{}(this->tid)) {}

void SnapGroup::SetTid(std::string value) {
    tid = std::move(value);
    tidHash = std::hash<std::string>{}(tid);
}

bool SnapGroup::TryGetByIndex(int index, SnapItem& item) const {
    int position = -1;
    return TryGetByIndex(index, item, position);
}

bool SnapGroup::TryGetByIndex(int index, SnapItem& item, int& position) const {
    for (std::size_t i = 0; i < snaps.size(); ++i) {
        if (snaps[i].index != index) continue;
        item = snaps[i];
        position = static_cast<int>(i);
        return true;
    }
    item = SnapItem{};
    position = -1;
    return false;
}

void SnapGroup::SaveSnap(const SnapItem& item) {
    SnapItem existing;
    int position = -1;
    if (TryGetByIndex(item.index, existing, position))
        snaps[position] = item;
    else
        snaps.push_back(item);
}

}  // namespace Valkord::Respawning::Snap
