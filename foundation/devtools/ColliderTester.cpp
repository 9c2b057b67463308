/*
 * Writes a log line for each callback with the other collider's name, so one that rests in the
 * trigger keeps adding Stay lines.
 */
#include "foundation/devtools/ColliderTester.h"

#include "platform/core/Debug.h"
#include "platform/physics/Collider.h"

namespace App {

void ColliderTester::OnTriggerEnter(Engine::Collider& other) { Engine::Debug::Log("Enter {0}", other.Name()); }

void ColliderTester::OnTriggerStay(Engine::Collider& other) { Engine::Debug::Log("Stay {0}", other.Name()); }

}  // namespace App
