#pragma once

#include "platform/ui/Graphic.h"
#include <memory>

#include "platform/rendering/Sprite.h"

namespace Engine {

// A sprite drawn in the widget's rectangle and tinted by its colour. Without a sprite nothing is drawn; the
// rectangle still catches the pointer when it is a raycast target.
class Image final : public Graphic {
public:
    const std::shared_ptr<Engine::Sprite>& Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<Engine::Sprite> value) { sprite = std::move(value); }

    bool IsDrawn() const override { return sprite && Graphic::IsDrawn(); }

private:
    std::shared_ptr<Engine::Sprite> sprite;
};

}  // namespace Engine
