#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App {

// Joins static meshes into batches when created: the listed objects when there are any, else everything
// under its own object, which is the root of the batches either way.
class StaticBatching : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::GameObject>> gos;

    void OnCreate() override;
};

}  // namespace App
