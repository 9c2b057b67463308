#pragma once

#include <functional>
#include <utility>

namespace App {

class ActionExtensions {
public:
    // Calls the callback when it is set; an empty one does nothing.
    template <class... Params, class... Args>
    static void SafeInvoke(const std::function<void(Params...)>& action, Args&&... args) {
        if (action) action(std::forward<Args>(args)...);
    }
};

}  // namespace App
