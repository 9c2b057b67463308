/*
 * Keeps components sorted by execution order, then creation sequence, finding places by binary
 * search, and shifts the cursor of each walk under way so that it keeps its place when the list
 * changes.
 */
#include "platform/core/PassList.h"

#include <algorithm>

#include "platform/core/Component.h"

namespace Engine {

std::size_t PassList::PlaceOf(const Component& component) const {
    const int order = component.ExecutionOrder();
    const long long sequence = component.creationSequence;
    auto before = [](const Component* listed, std::pair<int, long long> key) {
        const int listedOrder = listed->ExecutionOrder();
        return listedOrder < key.first || (listedOrder == key.first && listed->creationSequence < key.second);
    };
    return static_cast<std::size_t>(std::lower_bound(items.begin(), items.end(), std::pair{order, sequence}, before) -
                                    items.begin());
}

void PassList::Insert(Component& component) {
    const std::size_t place = PlaceOf(component);
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(place), &component);
    // With next = 3, an insert at 2 moves the cursor to 4, so the same component stays due; an
    // insert at 3 leaves it, and the newcomer runs next.
    for (std::size_t* next : cursors)
        if (place < *next) ++*next;
}

void PassList::Remove(Component& component) {
    std::size_t place = PlaceOf(component);
    // A type whose execution order does not stay put is still found, the slow way.
    if (place >= items.size() || items[place] != &component)
        place = static_cast<std::size_t>(std::find(items.begin(), items.end(), &component) - items.begin());
    if (place == items.size()) return;
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(place));
    // Removing the component being visited, at next - 1, pulls the cursor back so that its
    // successor is not skipped.
    for (std::size_t* next : cursors)
        if (place < *next) --*next;
}

}  // namespace Engine
