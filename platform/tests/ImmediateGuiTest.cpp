/*
 * Checks the immediate-mode GUI: each frame OnGui runs on the components taking part, its draw
 * calls are collected as commands, and Button also returns whether it was clicked. Input injected
 * by a test is sampled at the end of a frame and read by Update and OnGui in the next, so a click
 * takes a further step to show. The tests read the outcome from Overlay's counters and log and
 * from the module's command list.
 */
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/rendering/Texture2D.h"
#include "platform/testing/EngineTest.h"
#include "platform/ui/ImmediateGui.h"

namespace Engine {
namespace {

// A debug overlay: a picture, a caption and two buttons, remembering what its buttons answered.
class Overlay : public Behaviour {
public:
    std::shared_ptr<Texture> picture = std::make_shared<Texture2D>(2, 2);
    std::vector<std::string> log;
    int guiCalls = 0;
    // Both flags are overwritten each frame, so they describe the latest frame alone.
    bool updateSawRelease = false;
    bool guiSawRelease = false;

    void Update() override { updateSawRelease = Input::GetMouseButtonUp(0); }
    void OnGui() override {
        ++guiCalls;
        guiSawRelease = Input::GetMouseButtonUp(0);
        ImmediateGui::DrawTexture({0, 0, 64, 64}, picture);
        ImmediateGui::Label({70, 0, 200, 20}, "FPS 60");
        // Button records its command whether or not it was clicked, so a pass of this overlay adds
        // four commands in this order.
        if (ImmediateGui::Button({0, 100, 100, 40}, "Respawn")) log.push_back("Respawn");
        if (ImmediateGui::Button({0, 400, 100, 40}, "Quit")) log.push_back("Quit");
    }
};

class ImmediateGuiTest : public EngineTest {
protected:
    // The references below are already bound when this body runs. The height of 500 is what turns
    // a mouse y into a GUI y: 500 - 380 = 120, inside the Respawn button's 100 to 140.
    ImmediateGuiTest() { input.SetScreen(800, 500, 96.0f); }

    InputSystem& input = world.Module<InputSystem>();
    ImmediateGui& gui = world.Module<ImmediateGui>();
};

TEST_F(ImmediateGuiTest, EveryActiveEnabledComponentDrawsOncePerFrame) {
    auto* shown = GameObject::Create("Overlay")->AddComponent<Overlay>();
    auto* disabled = GameObject::Create("Disabled")->AddComponent<Overlay>();
    // Switched off before the first step, so not even one call may reach it.
    disabled->SetEnabled(false);
    auto* inactive = GameObject::Create("Inactive")->AddComponent<Overlay>();
    inactive->GameObject().SetActive(false);

    Step(3);
    EXPECT_EQ(shown->guiCalls, 3);
    EXPECT_EQ(disabled->guiCalls, 0);
    EXPECT_EQ(inactive->guiCalls, 0);

    const auto& commands = gui.Commands();
    ASSERT_EQ(commands.size(), 4u) << "one frame's commands, not three";
    EXPECT_EQ(commands[0].kind, GuiCommandKind::Texture);
    EXPECT_EQ(commands[0].texture, shown->picture);
    EXPECT_EQ(commands[1].kind, GuiCommandKind::Label);
    EXPECT_EQ(commands[1].text, "FPS 60");
    EXPECT_EQ(commands[2].kind, GuiCommandKind::Button);
    EXPECT_EQ(commands[2].rect, (Rect{0, 100, 100, 40}));
}

TEST_F(ImmediateGuiTest, ButtonAnswersAClickInItsRectInTopDownCoordinates) {
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Overlay>();
    struct Case {
        const char* what;
        glm::vec2 screen;  // origin bottom-left
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"top button", {50, 380}, {"Respawn"}},    // GUI y = 120
        {"bottom button", {50, 80}, {"Quit"}},     // GUI y = 420
        {"between them", {50, 250}, {}},
        {"right of them", {150, 380}, {}},
    };
    for (const Case& c : cases) {
        overlay->log.clear();
        input.SetMousePosition(c.screen);
        input.SetMouseButton(0, true);
        // The press is sampled at the end of this frame, so nothing can have been clicked yet.
        Step();
        EXPECT_TRUE(overlay->log.empty()) << c.what << ": a press alone is not a click";
        input.SetMouseButton(0, false);
        Step(2);  // sampled at the end of the first frame, drawn with in the second
        EXPECT_EQ(overlay->log, c.expected) << c.what;
        EXPECT_TRUE(overlay->guiSawRelease);
        EXPECT_TRUE(overlay->updateSawRelease) << "OnGui and Update read one sample";
        // The release lasts for one sample; a further frame must not add a second entry.
        Step();
        EXPECT_EQ(overlay->log, c.expected) << c.what << ": clicked in one frame only";
    }

    overlay->log.clear();
    input.BeginTouch(0, {50, 380});
    input.EndTouch(0);
    // Both touch calls come before the first sample, so the end waits for the second one and the
    // third frame's OnGui reads it.
    Step(3);  // began in the first sample, ended in the second
    EXPECT_EQ(overlay->log, std::vector<std::string>({"Respawn"})) << "the end of a touch clicks too";
}

class BrokenOverlay : public Behaviour {
public:
    void OnGui() override { throw std::runtime_error("no font"); }
};

TEST_F(ImmediateGuiTest, FailingOnGuiIsLoggedAndTheOthersStillDraw) {
    GameObject::Create("Broken")->AddComponent<BrokenOverlay>();
    auto* overlay = GameObject::Create("Overlay")->AddComponent<Overlay>();
    Step();
    EXPECT_TRUE(logs.Contains(LogLevel::Exception, "no font"));
    EXPECT_EQ(overlay->guiCalls, 1);
    // The broken component throws before it draws, so the four commands are those of Overlay.
    EXPECT_EQ(gui.Commands().size(), 4u);
}

TEST_F(ImmediateGuiTest, DrawingOutsideThePassIsRefused) {
    // No frame is running here, so there is no pass to draw in. std::invalid_argument derives from
    // std::logic_error, and the null texture asks for the narrower type: it has to be reported
    // ahead of the missing pass.
    EXPECT_THROW(ImmediateGui::Label({0, 0, 1, 1}, "x"), std::logic_error);
    EXPECT_THROW(ImmediateGui::Button({0, 0, 1, 1}, "x"), std::logic_error);
    EXPECT_THROW(ImmediateGui::DrawTexture({0, 0, 1, 1}, nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace Engine
