/*
 * Hands each sampled touch to the controls that own its finger. A claim pairs a control with the
 * finger's last touch, and one finger can have several claims, because a control that takes
 * sliding fingers joins the earlier owner instead of replacing it. EndOfFrame first starts the
 * frame on the controls, then releases, captures or tracks touch by touch. Callbacks may lead back
 * into Unregister, so claims are brought up to date before Capture and Release run.
 */
#include "platform/ui/touch/TouchControlSystem.h"

#include <algorithm>

#include "platform/core/GuardedCall.h"
#include "platform/core/World.h"
#include "platform/ui/touch/TouchControl.h"

namespace Engine {

TouchControlSystem& TouchControlSystem::Current() { return World::Current().Module<TouchControlSystem>(); }

void TouchControlSystem::Register(TouchControl& control) { controls.Add(control); }

void TouchControlSystem::Unregister(TouchControl& control) {
    controls.Remove(control);
    std::vector<Claim> released;
    claims.erase(std::remove_if(claims.begin(), claims.end(),
                                [&](const Claim& claim) {
                                    // Claims whose control no longer exists are dropped on the
                                    // way, without a release.
                                    if (claim.control.Get() != &control) return !claim.control;
                                    released.push_back(claim);
                                    return true;
                                }),
                 claims.end());
    // The releases wait until the erase is done, so a handler that changes the claims does not
    // disturb it.
    for (Claim& claim : released) {
        claim.last.phase = TouchPhase::Canceled;
        GuardedCall([&] { control.Release(claim.last); });
    }
}

TouchControl* TouchControlSystem::Find(std::string_view name) const {
    for (const auto& c : controls.Items())
        if (c && c->IsActiveAndEnabled() && c->ControlName() == name) return c.Get();
    return nullptr;
}

bool TouchControlSystem::Claimed(const TouchControl& control, int fingerId) const {
    return std::any_of(claims.begin(), claims.end(), [&](const Claim& claim) {
        return claim.control.Get() == &control && claim.last.fingerId == fingerId;
    });
}

TouchControl* TouchControlSystem::TopmostAt(const Touch& touch) const {
    const auto& items = controls.Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (*it && (*it)->IsActiveAndEnabled() && (*it)->Covers(touch.position)) return it->Get();
    return nullptr;
}

void TouchControlSystem::EndOfFrame(float) {
    // Controls may disable themselves from event handlers below; work on a copy of the list.
    std::vector<Ref<TouchControl>> current = controls.Items();
    for (auto& c : current)
        if (c) c->BeginFrame();

    for (const Touch& touch : InputSystem::Current().Touches()) {
        bool finished = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        // Owners are copied out, because a callback that disables a control makes Unregister erase
        // from claims.
        std::vector<Ref<TouchControl>> owners;
        for (Claim& claim : claims)
            if (claim.last.fingerId == touch.fingerId && claim.control) {
                claim.last = touch;
                owners.push_back(claim.control);
            }
        if (finished) {
            // Erased before the callbacks, so a control that disables itself in Release is not
            // released again by Unregister.
            claims.erase(std::remove_if(claims.begin(), claims.end(),
                                        [&](const Claim& claim) { return claim.last.fingerId == touch.fingerId; }),
                         claims.end());
            for (auto& owner : owners)
                if (owner) GuardedCall([&] { owner->Release(touch); });
            continue;
        }
        if (touch.phase == TouchPhase::Began) {
            if (TouchControl* target = TopmostAt(touch)) {
                // Claimed before Capture, so a control disabled inside it still gets its Release.
                claims.push_back({Ref<TouchControl>(target), touch});
                GuardedCall([&] { target->Capture(touch); });
            }
            continue;
        }
        for (auto& owner : owners)
            if (owner) owner->Track(touch);
        // This also serves a finger that began on no control: it has no owners, yet may slide onto
        // one that takes it.
        for (auto& c : current) {
            if (!c || !c->IsActiveAndEnabled() || !c->TakesSlidingFingers()) continue;
            // A control that already owns the finger is skipped, or it would be captured again in
            // each sample.
            if (Claimed(*c, touch.fingerId) || !c->Covers(touch.position)) continue;
            claims.push_back({c, touch});
            GuardedCall([&] { c->Capture(touch); });
        }
    }
}

}  // namespace Engine
