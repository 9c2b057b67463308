/*
 * Gives each object a fresh id and life token at construction, clears the token at destruction,
 * and passes copied handles to the active copy context if there is one.
 */
#include "platform/core/Object.h"

#include <atomic>

#include "platform/core/CopyContext.h"

namespace Engine {

namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object() : instanceId(nextInstanceId++), token(std::make_shared<LifeToken>()) {}

Object::Object(const Object&) : Object() {}

Object::~Object() { token->alive = false; }

namespace Detail {

void RegisterCopiedRef(RefBase* ref) {
    if (auto* context = CopyContext::Active()) context->Record(ref);
}

bool IsCopyingHierarchy() { return CopyContext::Active() != nullptr; }

}  // namespace Detail
}  // namespace Engine
