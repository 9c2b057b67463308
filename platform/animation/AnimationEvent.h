#pragma once

#include <string>
#include <variant>

namespace Engine {

// An object argument of a clip event: a child of the animated object by path ("" is the object itself),
// found when the event fires, because clips are shared data and cannot hold scene objects.
struct EventObjectPath {
    std::string path;
    bool operator==(const EventObjectPath&) const = default;
};

// A call by name that a clip makes on its object's components when its time is crossed.
struct AnimationEvent {
    using Argument = std::variant<std::monostate, float, int, std::string, EventObjectPath>;

    float time = 0.0f;  // seconds into the clip
    std::string functionName;
    Argument argument;
};

}  // namespace Engine
