#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/PointerEventData.h"
#include "platform/ui/Rect.h"

namespace Engine {

// A widget of the retained-mode kit: a rectangle of width by height world units around its transform's
// position (placed by the pivot and scaled by the transform), a colour and a drawing depth (higher depths
// are drawn over lower ones). Widgets that receive input are hit through the kit's UI camera.
class KitWidget : public Behaviour {
public:
    int Depth() const { return depth; }
    void SetDepth(int value) { depth = value; }
    // One above the highest depth of the active widgets on the object and below it; 0 when there are none.
    static int NextFreeDepth(const Engine::GameObject& under);

    float Width() const { return width; }
    float Height() const { return height; }
    // Negative sizes throw std::invalid_argument.
    void SetSize(float newWidth, float newHeight);
    glm::vec2 Pivot() const { return pivot; }
    void SetPivot(glm::vec2 value);

    glm::vec4 Color() const { return color; }
    void SetColor(glm::vec4 value) { color = value; }
    float Alpha() const { return color.w; }
    void SetAlpha(float value) { color.w = value; }

    bool ReceivesInput() const { return receivesInput; }
    void SetReceivesInput(bool value) { receivesInput = value; }

    // Makes the widget one that physics rays find as well as the kit's input: puts the object on the UI layer
    // (5), lets the widget receive input and gives it a box collider over its rectangle (flat in z), which
    // follows later changes of size and pivot. Returns the collider.
    BoxCollider* AddCollider();

    // The rectangle in the world plane of the kit (x, y), before the camera maps it to the screen.
    Rect WorldRect() const;

    void OnEnable() override;
    void OnDisable() override;

protected:
    friend class KitInputSystem;
    // Input from the kit's camera; the rectangle is the widget's on the screen.
    virtual void OnKitPress(const PointerEventData& data, const Rect& screenRect) {}
    virtual void OnKitDrag(const PointerEventData& data, const Rect& screenRect) {}
    virtual void OnKitRelease(const PointerEventData& data, const Rect& screenRect) {}
    virtual void OnKitClick(const PointerEventData& data, const Rect& screenRect) {}

private:
    void FitCollider();

    Ref<BoxCollider> collider;
    int depth = 0;
    float width = 100.0f;
    float height = 100.0f;
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec4 color{1.0f};
    bool receivesInput = false;
};

}  // namespace Engine
