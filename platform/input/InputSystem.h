#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/core/WorldModule.h"
#include "platform/input/CursorLockMode.h"
#include "platform/input/InputManagerTable.h"
#include "platform/input/KeyCode.h"
#include "platform/input/Touch.h"

namespace Engine {

class World;

// The input state of one world.
//
// Sampling rule: input is injected at any time (the desktop back end between frames, tests before a Step,
// game code never) into a pending state. At the end of each frame, after the other modules' end-of-frame
// hooks (the immediate-mode pass included), the pending state becomes the sampled state. Right after it the
// touch kit, the widget events and the retained-mode kit turn the new sample into their states and events.
// From then until the end of the next frame every read (between frames, in fixed steps, Update, LateUpdate,
// OnGui, the touch kit's buttons) sees the same values. So a key
// set before Step() reads as held and down right after that Step() and during the next frame, and no longer
// as down after the one after. A key pressed and released between two samples reads as down and up in one
// frame, never as held. Keyboard axes move toward their target at their sensitivity and gravity over the
// frame's unscaled time: the input layer always answers, whatever the time scale; pausing input is the
// game's rule.
class InputSystem final : public WorldModule {
public:
    // Later than the engine's other modules, so that their end-of-frame hooks still see the frame's sample;
    // the input passes of the touch kit and the widgets run just after it.
    static constexpr int SamplePriority = 1000;

    explicit InputSystem(World& world);
    static InputSystem& Current();

    int Priority() const override { return SamplePriority; }
    void EndOfFrame(float deltaTime) override;

    // Injection.
    void SetKey(KeyCode key, bool held);
    // Buttons 0 (left), 1 (right), 2 (middle); others throw std::out_of_range.
    void SetMouseButton(int button, bool held);
    // Moves the pointer and adds the movement to the next frame's mouse delta.
    void SetMousePosition(glm::vec2 position);
    // Relative movement alone (a locked cursor does not move).
    void AddMouseDelta(glm::vec2 delta);
    void AddScroll(glm::vec2 delta);
    // Characters typed, for text fields: '\b' erases one character, '\n' ends the edit.
    void TypeText(std::string_view characters);
    // Fingers: a finger that begins and ends between two samples still reads as Began, then as Ended.
    // Misuse (beginning a finger twice, moving or ending an unknown one) throws std::logic_error.
    void BeginTouch(int fingerId, glm::vec2 position);
    void MoveTouch(int fingerId, glm::vec2 position);
    void EndTouch(int fingerId);
    void CancelTouch(int fingerId);
    // Takes effect at once; sizes must be positive.
    void SetScreen(int width, int height, float dpi);

    // The named buttons and axes of this world; they start as a copy of the start table.
    const InputManagerTable& Table() const { return table; }
    void SetTable(InputManagerTable value);

    // The table that a world's input, made at its first use, starts with; empty until set. The engine names no
    // button or axis of its own: the application installs its table here before it makes its first world.
    static void SetStartTable(InputManagerTable value);
    static const InputManagerTable& StartTable();

    // Sampled state.
    bool Key(KeyCode key) const { return held[Index(key)]; }
    bool KeyDown(KeyCode key) const { return down[Index(key)]; }
    bool KeyUp(KeyCode key) const { return up[Index(key)]; }
    // Named buttons and axes; a name the table lacks throws std::invalid_argument.
    bool Button(std::string_view name) const;
    bool ButtonDown(std::string_view name) const;
    bool ButtonUp(std::string_view name) const;
    float Axis(std::string_view name) const;
    float AxisRaw(std::string_view name) const;
    glm::vec2 MousePosition() const { return mousePosition; }
    glm::vec2 MouseDelta() const { return mouseDelta; }
    glm::vec2 ScrollDelta() const { return scrollDelta; }
    const std::vector<Touch>& Touches() const { return touches; }
    const std::string& TextInput() const { return textInput; }

    int ScreenWidth() const { return screenWidth; }
    int ScreenHeight() const { return screenHeight; }
    float Dpi() const { return dpi; }

    // Cursor requests take effect at once; the back end presents them.
    CursorLockMode LockState() const { return lockState; }
    void SetLockState(CursorLockMode mode) { lockState = mode; }
    bool CursorVisible() const { return cursorVisible; }
    void SetCursorVisible(bool visible) { cursorVisible = visible; }

    static KeyCode MouseKey(int button);

private:
    static constexpr std::size_t KeyCount = static_cast<std::size_t>(KeyCode::Count);
    static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }

    struct PendingFinger {
        glm::vec2 position{0.0f};
        bool began = false;
        bool ended = false;
        bool canceled = false;
    };

    void SampleKeys();
    void SampleAxes(float unscaledDelta);
    void SampleTouches(float unscaledDelta);
    float RawValue(const InputAxisDefinition& entry) const;
    bool AnyKey(const InputAxisDefinition& entry, const std::array<bool, KeyCount>& state) const;
    bool AnyEntry(std::string_view name, const std::array<bool, KeyCount>& state) const;
    void RequireName(std::string_view name, const char* kind) const;
    PendingFinger& LiveFinger(int fingerId, const char* operation);

    World& world;
    InputManagerTable table;
    std::vector<float> axisValues;  // one per table entry

    std::array<bool, KeyCount> pendingHeld{};
    std::array<bool, KeyCount> pendingPressed{};
    std::array<bool, KeyCount> pendingReleased{};
    std::array<bool, KeyCount> held{};
    std::array<bool, KeyCount> down{};
    std::array<bool, KeyCount> up{};

    glm::vec2 pendingMousePosition{0.0f};
    bool mousePositionKnown = false;
    glm::vec2 pendingMouseDelta{0.0f};
    glm::vec2 pendingScroll{0.0f};
    glm::vec2 mousePosition{0.0f};
    glm::vec2 mouseDelta{0.0f};
    glm::vec2 scrollDelta{0.0f};

    std::string pendingText;
    std::string textInput;

    std::map<int, PendingFinger> pendingFingers;
    std::vector<Touch> touches;

    int screenWidth = 1280;
    int screenHeight = 720;
    float dpi = 96.0f;
    CursorLockMode lockState = CursorLockMode::None;
    bool cursorVisible = true;
};

}  // namespace Engine
