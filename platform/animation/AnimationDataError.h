#pragma once

#include <stdexcept>
#include <string>

namespace Engine {

// Bad animation data (a controller, clip or avatar that cannot be used as written). The message names the
// asset and the place inside it, so that an authoring mistake can be found without a debugger.
class AnimationDataError : public std::runtime_error {
public:
    explicit AnimationDataError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace Engine
