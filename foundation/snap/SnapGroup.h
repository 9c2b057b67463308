#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "foundation/snap/SnapItem.h"

namespace Valkord::Respawning::Snap {

// The placements of one object (named by its id) in every arrangement that holds it, at most one per index.
class SnapGroup {
public:
    explicit SnapGroup(std::string tid = {});

    const std::string& Tid() const { return tid; }
    void SetTid(std::string value);
    // The string hash of the id, kept so that matching compares numbers.
    std::size_t TidHash() const { return tidHash; }

    // The first item of that index; false and an all-zero item when there is none.
    bool TryGetByIndex(int index, SnapItem& item) const;
    // The same, with the item's position in snaps (-1 when there is none).
    bool TryGetByIndex(int index, SnapItem& item, int& position) const;
    // Overwrites the item of the same index, or appends the item.
    void SaveSnap(const SnapItem& item);

    std::vector<SnapItem> snaps;

private:
    std::string tid;
    std::size_t tidHash;
};

}  // namespace Valkord::Respawning::Snap
