#pragma once

#include "platform/core/Component.h"

namespace App {

// Takes the hits of a fighter and plays its reactions. WillRagdoll tells the ragdoll that a move is about
// to knock the body down itself, so that death does not ragdoll it first.
class HitHandler : public Engine::Behaviour {
public:
    bool WillRagdoll() const { return willRagdoll; }

protected:
    bool willRagdoll = false;
};

}  // namespace App
