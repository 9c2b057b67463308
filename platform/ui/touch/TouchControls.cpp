/*
 * Resolves a name or axis to a control on every call and keeps nothing in between, so callers need
 * not care when controls come and go. FindAs fails quietly and serves the button state reads and
 * FindPad. Require logs an error on failure and serves the changes, but also the sprite and colour
 * reads.
 */
#include "platform/ui/touch/TouchControls.h"

#include "platform/core/Debug.h"
#include "platform/ui/touch/TouchButton.h"
#include "platform/ui/touch/TouchControlSystem.h"
#include "platform/ui/touch/TouchJoystick.h"
#include "platform/ui/touch/TouchPad.h"

namespace Engine {

namespace {

template <class T>
T* FindAs(std::string_view name) {
    // A control of another type gives null, like a missing one. Find stops at the first active
    // control of the name, so a later one of the wanted type is not tried.
    return dynamic_cast<T*>(TouchControlSystem::Current().Find(name));
}

template <class T>
T* Require(std::string_view name, const char* kind) {
    T* found = FindAs<T>(name);
    if (!found) Debug::LogError("Touch {0} \"{1}\" was not found", kind, name);
    return found;
}

}  // namespace

bool TouchControls::GetButton(std::string_view name) {
    auto* b = FindAs<TouchButton>(name);
    return b && b->Held();
}

bool TouchControls::GetButtonDown(std::string_view name) {
    auto* b = FindAs<TouchButton>(name);
    return b && b->Down();
}

bool TouchControls::GetButtonUp(std::string_view name) {
    auto* b = FindAs<TouchButton>(name);
    return b && b->Up();
}

float TouchControls::GetAxis(std::string_view axisName) {
    // The first active control in the list that carries the axis answers, even when it reads 0, so
    // controls active together need distinct axis names.
    for (const auto& c : TouchControlSystem::Current().Controls()) {
        if (!c || !c->IsActiveAndEnabled()) continue;
        if (auto* stick = dynamic_cast<TouchJoystick*>(c.Get())) {
            if (stick->HorizontalAxisName() == axisName) return stick->Value().x;
            if (stick->VerticalAxisName() == axisName) return stick->Value().y;
        } else if (auto* pad = dynamic_cast<TouchPad*>(c.Get())) {
            if (pad->HorizontalAxisName() == axisName) return pad->Value().x;
            if (pad->VerticalAxisName() == axisName) return pad->Value().y;
        }
    }
    return 0.0f;
}

// A hidden control still exists here; a disabled one does not.
bool TouchControls::Exists(std::string_view name) { return TouchControlSystem::Current().Find(name) != nullptr; }

TouchPad* TouchControls::FindPad(std::string_view name) { return FindAs<TouchPad>(name); }

bool TouchControls::IsVisible(std::string_view name) {
    auto* c = TouchControlSystem::Current().Find(name);
    // False for a missing control as well as a hidden one; Exists tells them apart.
    return c && c->Visible();
}

void TouchControls::Show(std::string_view name) {
    // Find ignores visibility, so a hidden control can be found and shown again.
    if (auto* c = Require<TouchControl>(name, "control")) c->SetVisible(true);
}

void TouchControls::Hide(std::string_view name) {
    if (auto* c = Require<TouchControl>(name, "control")) c->SetVisible(false);
}

void TouchControls::SetSwipeIn(std::string_view padName, bool value) {
    if (auto* pad = Require<TouchPad>(padName, "pad")) pad->SetSwipeIn(value);
}

void TouchControls::SetButtonSprites(std::string_view name, std::shared_ptr<Sprite> normal,
                                     std::shared_ptr<Sprite> pressed) {
    // Both sprites are replaced, so to change one the caller passes the other's current sprite
    // too.
    if (auto* b = Require<TouchButton>(name, "button")) b->SetSprites(std::move(normal), std::move(pressed));
}

std::shared_ptr<Sprite> TouchControls::GetButtonNormalSprite(std::string_view name) {
    auto* b = Require<TouchButton>(name, "button");
    return b ? b->NormalSprite() : nullptr;
}

std::shared_ptr<Sprite> TouchControls::GetButtonPressedSprite(std::string_view name) {
    auto* b = Require<TouchButton>(name, "button");
    return b ? b->PressedSprite() : nullptr;
}

void TouchControls::SetButtonColor(std::string_view name, glm::vec4 normalColor) {
    if (auto* b = Require<TouchButton>(name, "button")) b->SetNormalColor(normalColor);
}

glm::vec4 TouchControls::GetButtonColor(std::string_view name) {
    auto* b = Require<TouchButton>(name, "button");
    // The fallback equals a button's initial colour, so the result alone does not reveal a missing
    // button.
    return b ? b->NormalColor() : glm::vec4(1.0f);
}

}  // namespace Engine
