#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"

namespace Engine {

void AnimationSystem::Register(Animator& animator) {
    if (std::find(animators.begin(), animators.end(), &animator) == animators.end())
        animators.push_back(Ref<Animator>(&animator));
}

void AnimationSystem::Unregister(Animator& animator) {
    std::erase_if(animators, [&](const Ref<Animator>& a) { return a.Get() == &animator || !a; });
}

int AnimationSystem::RegisteredCount() const {
    return static_cast<int>(std::count_if(animators.begin(), animators.end(), [](const Ref<Animator>& a) { return bool(a); }));
}

void AnimationSystem::Run(bool physicsClock, float deltaTime) {
    // A snapshot: animators enabled or disabled by event handlers during the pass take effect next pass.
    std::vector<Ref<Animator>> snapshot = std::move(spareSnapshot);
    snapshot.assign(animators.begin(), animators.end());
    for (const auto& ref : snapshot) {
        Animator* a = ref.Get();
        if (!a || !a->IsActiveAndEnabled()) continue;
        if ((a->UpdateMode() == AnimatorUpdateMode::AnimatePhysics) != physicsClock) continue;
        // Game code runs inside an update (events, root-motion and IK callbacks, state behaviours): a
        // failure there is logged like any other callback's and does not stop the other animators.
        try {
            a->Evaluate(deltaTime);
        } catch (const std::exception& e) {
            Debug::LogException(e);
        }
    }
    std::erase_if(animators, [](const Ref<Animator>& a) { return !a; });
    snapshot.clear();
    spareSnapshot = std::move(snapshot);
}

void AnimationSystem::FixedStep(float fixedDeltaTime) { Run(true, fixedDeltaTime); }

void AnimationSystem::AfterUpdate(float deltaTime) { Run(false, deltaTime); }

}  // namespace Engine
