#pragma once

#include <cstddef>
#include <string>

#include "platform/core/GameObject.h"

namespace Valkord::Respawning::Snap {

// A scene object that the snapper places, with the id that names its group in the snap data.
class SnappedObject {
public:
    SnappedObject(std::string tid = {}, Engine::GameObject* gameObject = nullptr);

    const std::string& Tid() const { return tid; }
    void SetTid(std::string value);
    // The string hash of the id, matched against the groups' hashes.
    std::size_t TidHash() const { return tidHash; }

    Engine::Ref<Engine::GameObject> gameObject;

private:
    std::string tid;
    std::size_t tidHash;
};

}  // namespace Valkord::Respawning::Snap
