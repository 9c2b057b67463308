#pragma once

#include <stdexcept>

namespace Engine {

// How a shown video ad ended.
enum class ShowResult { Finished, Skipped, Failed };

// A readiness query that the network could not answer.
class AdNetworkError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Engine
