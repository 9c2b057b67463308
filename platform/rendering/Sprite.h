#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/ui/Rect.h"

namespace Engine {

class Texture;

// A rectangle of a texture drawn as a picture: its area in pixels, its pivot (0 to 1 over the area) and how
// many pixels make one world unit.
class Sprite {
public:
    // Throws std::invalid_argument without a texture, for an area outside it, or for pixels per unit of 0
    // or less.
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Engine::Texture> texture, const Engine::Rect& rect,
                                          glm::vec2 pivot = glm::vec2(0.5f), float pixelsPerUnit = 100.0f);

    const std::string& Name() const { return name; }
    void SetName(std::string value) { name = std::move(value); }
    const std::shared_ptr<Engine::Texture>& Texture() const { return texture; }
    const Engine::Rect& Rect() const { return rect; }
    glm::vec2 Pivot() const { return pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit; }
    // Size in world units.
    glm::vec2 Size() const { return rect.Size() / pixelsPerUnit; }
    // Texture coordinates of the area's corners.
    glm::vec2 UvMin() const;
    glm::vec2 UvMax() const;

private:
    Sprite() = default;

    std::string name;
    std::shared_ptr<Engine::Texture> texture;
    Engine::Rect rect;
    glm::vec2 pivot{0.5f};
    float pixelsPerUnit = 100.0f;
};

}  // namespace Engine
