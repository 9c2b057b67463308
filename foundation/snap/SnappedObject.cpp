/*
 * Ties a scene object to an id whose hash is recomputed with each change, using the same hash
 * function as SnapGroup so that equal ids match.
 */
#include "foundation/snap/SnappedObject.h"

#include <functional>

namespace Valkord::Respawning::Snap {

SnappedObject::SnappedObject(std::string tid, Engine::GameObject* gameObject)
    : gameObject(gameObject), tid(std::move(tid)), tidHash(std::hash<std::string>{}(this->tid)) {}

void SnappedObject::SetTid(std::string value) {
    tid = std::move(value);
    tidHash = std::hash<std::string>{}(tid);
}

}  // namespace Valkord::Respawning::Snap
