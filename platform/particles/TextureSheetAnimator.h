#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace Engine {

class Material;

// Plays a sheet of animation frames laid out in a grid on a texture: each frame is one cell, read left to
// right from the top row down. Bound to a material at an offset, it sets the texture property's scale to
// one cell and its offset to the current cell plus that offset, advancing on game time.
class TextureSheetAnimator final : public Behaviour {
public:
    int Columns() const { return columns; }
    int Rows() const { return rows; }
    // Both at least 1 (std::invalid_argument).
    void SetGrid(int newColumns, int newRows);
    float FramesPerSecond() const { return framesPerSecond; }
    void SetFramesPerSecond(float value) { framesPerSecond = value; }
    bool Loop() const { return loop; }
    void SetLoop(bool value) { loop = value; }
    const std::string& PropertyName() const { return propertyName; }
    void SetPropertyName(std::string value) { propertyName = std::move(value); }

    // Starts the sheet over on the material, shifted by the offset.
    void Bind(std::shared_ptr<Material> target, glm::vec2 offset);
    int CurrentFrame() const;
    // Offset of a frame's cell in texture coordinates (before the bound offset).
    glm::vec2 CellOffset(int frame) const;

    void Update() override;

private:
    void WriteFrame() const;

    int columns = 4;
    int rows = 4;
    float framesPerSecond = 30.0f;
    bool loop = true;
    std::string propertyName = "_MainTex";
    std::shared_ptr<Material> material;
    glm::vec2 boundOffset{0.0f};
    float elapsed = 0.0f;
};

}  // namespace Engine
