#pragma once

#include <optional>
#include <string>

#include "platform/core/Component.h"
#include "platform/input/Touch.h"
#include "platform/ui/Rect.h"

namespace Engine {

// A control of the on-screen touch kit, addressed by its name (the control name when set, else its object's
// name). Its area is the screen rectangle of the RectTransform on its object; without one it is never touched.
// A control takes part while it is active and enabled. Hiding it is presentation only: a hidden control keeps
// taking touches and answering, because the game hides pressed buttons so that the finger can go on to the
// camera pad.
class TouchControl : public Behaviour {
public:
    const std::string& ControlName() const;
    void SetControlName(std::string value) { controlName = std::move(value); }

    bool Visible() const { return visible; }
    void SetVisible(bool value) { visible = value; }

    std::optional<Rect> Area() const;
    bool Covers(glm::vec2 screenPoint) const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class TouchControlSystem;
    // Frame protocol, driven by the kit once per sample: BeginFrame, then each finger of this control.
    virtual void BeginFrame() {}
    // A finger began on the control (or slid onto it when the control takes over sliding fingers).
    virtual void Capture(const Touch& touch) = 0;
    virtual void Track(const Touch& touch) = 0;
    // The finger lifted or was cancelled; also called with the last known touch when the control is disabled.
    virtual void Release(const Touch& touch) = 0;
    // Whether a finger that began elsewhere may be taken over when it slides onto the control.
    virtual bool TakesSlidingFingers() const { return false; }

private:
    std::string controlName;
    bool visible = true;
};

}  // namespace Engine
