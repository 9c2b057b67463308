/*
 * Converts elapsed game time to a frame number, the frame to a grid cell, and the cell to the
 * texture scale and offset set on the material. Bind restarts the clock and writes at once, so the
 * first frame shows without waiting for an Update.
 */
#include "platform/particles/TextureSheetAnimator.h"

#include <cmath>
#include <stdexcept>

#include "platform/core/Time.h"
#include "platform/rendering/Material.h"
#include "platform/text/Format.h"

namespace Engine {

void TextureSheetAnimator::SetGrid(int newColumns, int newRows) {
    if (newColumns < 1 || newRows < 1)
        throw std::invalid_argument(Format("a texture sheet needs at least one cell, got {0}x{1}", newColumns, newRows));
    columns = newColumns;
    rows = newRows;
}

void TextureSheetAnimator::Bind(std::shared_ptr<Material> target, glm::vec2 offset) {
    material = std::move(target);
    boundOffset = offset;
    elapsed = 0.0f;
    WriteFrame();
}

int TextureSheetAnimator::CurrentFrame() const {
    int frames = columns * rows;
    int frame = static_cast<int>(std::floor(elapsed * framesPerSecond));
    // In a 4x4 sheet, frame 18 wraps to 2 when looping; otherwise playback stays on the last
    // frame, 15.
    return loop ? frame % frames : std::min(frame, frames - 1);
}

glm::vec2 TextureSheetAnimator::CellOffset(int frame) const {
    int column = frame % columns;
    // Texture v grows upward, so the top row has the highest index. In a 4x4 sheet frame 5 is
    // column 1, row 4 - 1 - 1 = 2, giving offset (0.25, 0.5).
    int row = rows - 1 - frame / columns;
    return {static_cast<float>(column) / static_cast<float>(columns), static_cast<float>(row) / static_cast<float>(rows)};
}

void TextureSheetAnimator::Update() {
    elapsed += Time::DeltaTime();
    WriteFrame();
}

void TextureSheetAnimator::WriteFrame() const {
    if (!material) return;
    material->SetTextureScale(propertyName, {1.0f / static_cast<float>(columns), 1.0f / static_cast<float>(rows)});
    material->SetTextureOffset(propertyName, CellOffset(CurrentFrame()) + boundOffset);
}

}  // namespace Engine
