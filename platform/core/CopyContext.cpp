/*
 * Keeps nested copy contexts as a stack behind one static pointer: construction pushes, Resolve
 * pops before it retargets the handles, and the destructor pops only when Resolve has not.
 */
#include "platform/core/CopyContext.h"

namespace Engine::Detail {

namespace {
CopyContext* active = nullptr;
}

CopyContext::CopyContext() : outer(active) { active = this; }

CopyContext::~CopyContext() {
    if (active == this) active = outer;
}

CopyContext* CopyContext::Active() { return active; }

void CopyContext::Resolve() {
    active = outer;
    for (RefBase* ref : recorded) {
        auto it = counterparts.find(ref->object);
        if (it != counterparts.end()) ref->Retarget(it->second);
    }
    recorded.clear();
}

}  // namespace Engine::Detail
