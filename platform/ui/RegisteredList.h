#pragma once

#include <algorithm>
#include <vector>

#include "platform/core/Object.h"

namespace Engine {

// The components that registered with a module, in registration order. Entries whose object was destroyed
// read as null and are dropped at the next removal.
template <class T>
class RegisteredList {
public:
    void Add(T& item) {
        if (std::find(items.begin(), items.end(), &item) == items.end()) items.emplace_back(&item);
    }
    void Remove(T& item) {
        std::erase_if(items, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
    }
    const std::vector<Ref<T>>& Items() const { return items; }

private:
    std::vector<Ref<T>> items;
};

}  // namespace Engine
