/*
 * Checks a texture area once in Create and then derives texture coordinates from it. The private
 * constructor leaves Create as the way to make a sprite, so UvMin and UvMax can divide by the
 * texture's size without checking for a missing texture.
 */
#include "platform/rendering/Sprite.h"

#include <stdexcept>

#include "platform/rendering/Texture.h"
#include "platform/text/Format.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Engine::Texture> texture, const Engine::Rect& rect,
                                       glm::vec2 pivot, float pixelsPerUnit) {
    if (!texture) throw std::invalid_argument("a sprite needs a texture");
    // An area may end exactly on the edge: in a 128-pixel-wide texture, x 96 with width 32 fits
    // and x 97 does not.
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.x + rect.width > static_cast<float>(texture->Width()) ||
        rect.y + rect.height > static_cast<float>(texture->Height()))
        throw std::invalid_argument(Format("sprite area ({0}, {1}, {2}, {3}) is not inside the {4}x{5} texture", rect.x,
                                           rect.y, rect.width, rect.height, texture->Width(), texture->Height()));
    if (pixelsPerUnit <= 0) throw std::invalid_argument(Format("pixels per unit must be positive, got {0}", pixelsPerUnit));
    std::shared_ptr<Sprite> sprite(new Sprite());
    sprite->name = texture->Name();
    sprite->texture = std::move(texture);
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->pixelsPerUnit = pixelsPerUnit;
    return sprite;
}

glm::vec2 Sprite::UvMin() const {
    // An x of 64 in a 256-pixel-wide texture gives 0.25.
    return rect.Min() / glm::vec2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
}

glm::vec2 Sprite::UvMax() const {
    return rect.Max() / glm::vec2(static_cast<float>(texture->Width()), static_cast<float>(texture->Height()));
}

}  // namespace Engine
