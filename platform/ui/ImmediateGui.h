#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/WorldModule.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/GuiCommand.h"

namespace Engine {

class World;
class Texture;

// The immediate-mode pass: once per frame, at the end of the frame and before the next input sample (so it
// reads the same input as that frame's Update), every active and enabled component's OnGui runs in creation
// order and draws through the static calls below. The commands of the last pass stay readable for the back
// end and tests until the next pass.
//
// Rectangles are GUI coordinates: pixels from the top-left corner of the screen, y down. A click is a release
// of the left mouse button or the end of a touch in this frame's input, at its position.
//
// The module must exist for the pass to run: the back end creates it at start-up with
// World::Module<ImmediateGui>(), and so do tests that use it.
class ImmediateGui final : public WorldModule {
public:
    explicit ImmediateGui(World& world);
    static ImmediateGui& Current();

    int Priority() const override { return InputSystem::SamplePriority - 1; }
    void EndOfFrame(float deltaTime) override;

    const std::vector<GuiCommand>& Commands() const { return commands; }

    // Drawing; outside an OnGui pass they throw std::logic_error.
    static void DrawTexture(const Rect& rect, std::shared_ptr<Texture> texture);
    static void Label(const Rect& rect, std::string text);
    // True when this frame's click lies in the rectangle.
    static bool Button(const Rect& rect, std::string text);

private:
    static ImmediateGui& Drawing(const char* call);
    void CollectClicks();

    World& world;
    std::vector<GuiCommand> commands;
    std::vector<glm::vec2> clicks;  // GUI coordinates
    bool inPass = false;
};

}  // namespace Engine
