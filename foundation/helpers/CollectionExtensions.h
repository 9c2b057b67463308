#pragma once

#include <utility>

#include "platform/core/Random.h"

namespace App {

// Random picks and shuffles over any indexable list (std::vector, std::array, std::deque...).
class CollectionExtensions {
public:
    // A pointer into the list, or null for an empty list. Without allowRepeat the pick is swapped into
    // element 0 and only elements 1.. are picked from, so the same element never comes twice in a row
    // (the list is reordered).
    template <class List>
    static auto GetRandomElement(List& list, bool allowRepeat) -> decltype(&list[0]) {
        const int count = static_cast<int>(list.size());
        if (count == 0) return nullptr;
        if (count == 1) return &list[0];
        if (allowRepeat) return &list[Engine::Random::Range(0, count)];
        using std::swap;
        swap(list[Engine::Random::Range(1, count)], list[0]);
        return &list[0];
    }

    template <class List>
    static void Shuffle(List& list) {
        using std::swap;
        for (int n = static_cast<int>(list.size()); n > 1;) {
            const int k = Engine::Random::Range(0, n);
            --n;
            swap(list[k], list[n]);
        }
    }
};

}  // namespace App
