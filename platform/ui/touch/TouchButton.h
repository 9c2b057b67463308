#pragma once

#include <glm/vec4.hpp>

#include <memory>
#include <string>
#include <utility>

#include "platform/rendering/Sprite.h"
#include "platform/ui/touch/TouchControl.h"

namespace Engine {

// An on-screen button: held while a finger that began on it stays down (wherever it slides), down in the
// sample in which that finger began, up in the sample in which it lifted.
class TouchButton final : public TouchControl {
public:
    bool Held() const { return finger >= 0; }
    bool Down() const { return down; }
    bool Up() const { return up; }

    const std::shared_ptr<Sprite>& NormalSprite() const { return normalSprite; }
    const std::shared_ptr<Sprite>& PressedSprite() const { return pressedSprite; }
    void SetSprites(std::shared_ptr<Sprite> normal, std::shared_ptr<Sprite> pressed);
    glm::vec4 NormalColor() const { return normalColor; }
    void SetNormalColor(glm::vec4 value) { normalColor = value; }
    glm::vec4 PressedColor() const { return pressedColor; }
    void SetPressedColor(glm::vec4 value) { pressedColor = value; }
    // The text drawn on the button for the player; empty draws none. (Its name is the game's address for it,
    // never meant for the player's eyes.)
    const std::string& Caption() const { return caption; }
    void SetCaption(std::string value) { caption = std::move(value); }
    // What the back end draws now.
    const std::shared_ptr<Sprite>& CurrentSprite() const { return Held() ? pressedSprite : normalSprite; }
    glm::vec4 CurrentColor() const { return Held() ? pressedColor : normalColor; }

protected:
    void BeginFrame() override;
    void Capture(const Touch& touch) override;
    void Track(const Touch&) override {}
    void Release(const Touch& touch) override;

private:
    int finger = -1;
    bool down = false;
    bool up = false;
    std::shared_ptr<Sprite> normalSprite;
    std::shared_ptr<Sprite> pressedSprite;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{1.0f};
    std::string caption;
};

}  // namespace Engine
