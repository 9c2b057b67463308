/*
 * Works out where a widget lies from its anchors, pivot and size delta. ScreenRect first needs the
 * parent's rectangle, which is computed the same way, so a call climbs the hierarchy until it
 * meets a parent without a RectTransform, or no parent, and takes the screen's size there. Results
 * are not cached, so a change to an ancestor shows at the next read.
 */
#include "platform/ui/RectTransform.h"

#include <glm/gtc/quaternion.hpp>

#include "platform/input/Screen.h"

namespace Engine {

glm::vec2 RectTransform::AnchoredPosition() const {
    glm::vec3 p = Transform().LocalPosition();
    return {p.x, p.y};
}

void RectTransform::SetAnchoredPosition(glm::vec2 value) {
    glm::vec3 p = Transform().LocalPosition();
    Transform().SetLocalPosition({value.x, value.y, p.z});
}

float RectTransform::ZRotation() const { return Transform().LocalEulerAngles().z; }

void RectTransform::SetZRotation(float degrees) {
    glm::vec3 e = Transform().LocalEulerAngles();
    Transform().SetLocalEulerAngles({e.x, e.y, degrees});
}

Rect RectTransform::ParentScreenRect() const {
    if (Engine::Transform* parent = Transform().Parent())
        if (auto* parentRect = parent->GetComponent<RectTransform>()) return parentRect->ScreenRect();
    return Rect{0.0f, 0.0f, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())};
}

glm::vec2 RectTransform::ParentSize() const { return ParentScreenRect().Size(); }

Rect RectTransform::LocalRect() const {
    glm::vec2 size = sizeDelta + (anchorMax - anchorMin) * ParentSize();
    return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Solves the size formula in LocalRect for the delta: with anchors 0 and 1 in a parent 200 wide, a
// value of 150 stores -50.
void RectTransform::SetWidth(float value) { sizeDelta.x = value - (anchorMax.x - anchorMin.x) * ParentSize().x; }

void RectTransform::SetHeight(float value) { sizeDelta.y = value - (anchorMax.y - anchorMin.y) * ParentSize().y; }

Rect RectTransform::ScreenRect() const {
    Rect parent = ParentScreenRect();
    glm::vec2 size = sizeDelta + (anchorMax - anchorMin) * parent.Size();
    glm::vec2 anchorMinPoint = parent.Min() + anchorMin * parent.Size();
    glm::vec2 anchorMaxPoint = parent.Min() + anchorMax * parent.Size();
    // The pivot also picks the point between the anchors that the position counts from: anchors
    // 0.25 and 0.75 in a parent 400 wide starting at 0 give 100 and 300, so pivot 0.5 gives 200.
    glm::vec2 reference = anchorMinPoint + (anchorMaxPoint - anchorMinPoint) * pivot;
    glm::vec2 pivotPoint = reference + AnchoredPosition();
    glm::vec2 min = pivotPoint - pivot * size;
    return Rect{min.x, min.y, size.x, size.y};
}

}  // namespace Engine
