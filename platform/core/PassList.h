#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

class Component;

// The components that run in one frame pass (FixedUpdate, Update or LateUpdate), in the order the pass runs
// them: execution order, then creation order. A walk reads the list as it stands at each step, so that a
// component joining or leaving during the walk runs exactly when a walk over every component, checking each
// as it comes, would run it: it runs if it joins after the walk's place and not if it leaves before its turn.
class PassList {
public:
    // Each component at most once; the caller keeps track of what it has listed.
    void Insert(Component& component);
    void Remove(Component& component);

    // Calls `visit` on each listed component in order.
    template <class Visit>
    void Walk(Visit&& visit);

private:
    // Where the component stands, or would stand, in the list.
    std::size_t PlaceOf(const Component& component) const;

    // Walks under way (a callback may run a frame of its own) hold the index of the next component to visit.
    struct WalkCursor {
        PassList& list;
        std::size_t next = 0;
        explicit WalkCursor(PassList& owner) : list(owner) { list.cursors.push_back(&next); }
        ~WalkCursor() { list.cursors.pop_back(); }
        WalkCursor(const WalkCursor&) = delete;
        WalkCursor& operator=(const WalkCursor&) = delete;
    };

    std::vector<Component*> items;
    std::vector<std::size_t*> cursors;
};

template <class Visit>
void PassList::Walk(Visit&& visit) {
    WalkCursor cursor(*this);
    while (cursor.next < items.size()) visit(*items[cursor.next++]);
}

}  // namespace Engine
