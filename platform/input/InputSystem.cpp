/*
 * Turns input events into a stable picture for each frame. Setters such as SetKey and MoveTouch
 * write only pending state, and EndOfFrame copies it into the sampled state that the queries read,
 * so answers do not change between two samples. Keys and mouse are sampled first, then the axes
 * computed from them, then the touches. Named buttons and axes are looked up in the table, whose
 * entries pair by index with axisValues.
 */
#include "platform/input/InputSystem.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "platform/core/World.h"
#include "platform/text/Format.h"

namespace Engine {

namespace {

// Lands exactly on the target instead of overshooting: with a step of 0.06, 0.90 moves to 0.96 and
// then to 1.
float MoveToward(float value, float target, float maxStep) {
    if (std::abs(target - value) <= maxStep) return target;
    return value + (target > value ? maxStep : -maxStep);
}

// A static inside a function is built on first use, so the table can be set at any point during
// start-up.
InputManagerTable& StartTableStorage() {
    static InputManagerTable table;
    return table;
}

}  // namespace

// The system takes its own copy of the start table, so a later SetStartTable affects only systems
// created after it.
InputSystem::InputSystem(World& world) : world(world) { SetTable(StartTable()); }

void InputSystem::SetStartTable(InputManagerTable value) { StartTableStorage() = std::move(value); }

const InputManagerTable& InputSystem::StartTable() { return StartTableStorage(); }

InputSystem& InputSystem::Current() { return World::Current().Module<InputSystem>(); }

void InputSystem::EndOfFrame(float) {
    // Unscaled time keeps axis smoothing independent of the game's time scale.
    float unscaledDelta = world.Clock().unscaledDeltaTime;
    // Keys must come first, because SampleAxes reads the held keys and mouse deltas that this call
    // refreshes.
    SampleKeys();
    SampleAxes(unscaledDelta);
    SampleTouches(unscaledDelta);
}

void InputSystem::SampleKeys() {
    held = pendingHeld;
    // A key pressed and released between two samples shows in both `down` and `up` though `held`
    // is false, so a quick tap is not lost.
    down = pendingPressed;
    up = pendingReleased;
    pendingPressed.fill(false);
    pendingReleased.fill(false);

    mousePosition = pendingMousePosition;
    mouseDelta = pendingMouseDelta;
    scrollDelta = pendingScroll;
    // Movement and scroll are sums since the last sample and restart at zero, while the position
    // carries over.
    pendingMouseDelta = glm::vec2(0.0f);
    pendingScroll = glm::vec2(0.0f);
    textInput = std::move(pendingText);
    // A moved-from string has unspecified contents, so it is emptied explicitly.
    pendingText.clear();
}

void InputSystem::SampleAxes(float unscaledDelta) {
    const auto& entries = table.Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const InputAxisDefinition& entry = entries[i];
        float target = RawValue(entry);
        float& value = axisValues[i];
        if (entry.type == InputAxisType::MouseMovement) {
            // Mouse movement is already an amount per frame, so it is taken as it is, without
            // smoothing.
            value = target;
            continue;
        }
        if (target == 0.0f) {
            // With gravity 3 and a frame of 0.02 seconds, the value falls by 0.06 each frame.
            value = MoveToward(value, 0.0f, entry.gravity * unscaledDelta);
        } else {
            // A negative product means the value still leans the other way. At 0.6 with a target
            // of -1, snap restarts from 0, so with sensitivity 3 and 0.02 seconds the result is
            // -0.06 instead of 0.54.
            if (entry.snap && value * target < 0.0f) value = 0.0f;
            value = MoveToward(value, target, entry.sensitivity * unscaledDelta);
        }
    }
}

void InputSystem::SampleTouches(float unscaledDelta) {
    // The last sample is kept aside to work out how far each finger has moved since.
    std::vector<Touch> previous = std::move(touches);
    touches.clear();
    for (auto it = pendingFingers.begin(); it != pendingFingers.end();) {
        int id = it->first;
        PendingFinger& finger = it->second;
        auto before = std::find_if(previous.begin(), previous.end(), [&](const Touch& t) { return t.fingerId == id; });
        Touch touch;
        touch.fingerId = id;
        touch.position = finger.position;
        bool seenBefore = before != previous.end();
        if (seenBefore) {
            touch.deltaPosition = finger.position - before->position;
            touch.deltaTime = unscaledDelta;
        }
        // Began is tested before the endings. A finger that lands and lifts within one frame
        // reports Began now and Ended at the next sample, so each phase is seen.
        if (finger.began) {
            touch.phase = TouchPhase::Began;
            touch.deltaPosition = glm::vec2(0.0f);
            touch.deltaTime = 0.0f;
            finger.began = false;
        } else if (finger.canceled) {
            touch.phase = TouchPhase::Canceled;
        } else if (finger.ended) {
            touch.phase = TouchPhase::Ended;
        } else {
            touch.phase = touch.deltaPosition == glm::vec2(0.0f) ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        touches.push_back(touch);
        // A finger leaves the map only after its ending has been reported, which gives readers one
        // sample with that phase.
        bool finished = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        it = finished ? pendingFingers.erase(it) : std::next(it);
    }
}

void InputSystem::SetKey(KeyCode key, bool value) {
    if (key == KeyCode::None || key == KeyCode::Count) throw std::invalid_argument("SetKey needs a real key code");
    auto set = [&](KeyCode k) {
        std::size_t i = Index(k);
        // Only a change counts as a press, so repeated calls with true while the key is held add
        // none.
        if (value && !pendingHeld[i]) pendingPressed[i] = true;
        if (!value && pendingHeld[i]) pendingReleased[i] = true;
        pendingHeld[i] = value;
    };
    set(key);
    // The device back key and Escape are one key under two names.
    if (key == KeyCode::Back) set(KeyCode::Escape);
    // The helper is called here and not SetKey, which would bounce between the two keys without
    // end.
    if (key == KeyCode::Escape) set(KeyCode::Back);
}

KeyCode InputSystem::MouseKey(int button) {
    if (button < 0 || button > 2) throw std::out_of_range(Format("Mouse button {0} does not exist (0 to 2)", button));
    // Relies on the codes for the three mouse buttons being consecutive from Mouse0.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Mouse0) + button);
}

void InputSystem::SetMouseButton(int button, bool value) { SetKey(MouseKey(button), value); }

void InputSystem::SetMousePosition(glm::vec2 position) {
    // The first position the pointer reports is where it is, not a movement from the corner of the screen.
    if (mousePositionKnown) pendingMouseDelta += position - pendingMousePosition;
    mousePositionKnown = true;
    pendingMousePosition = position;
}

// Adds to the same sum as SetMousePosition but leaves the pointer's position alone.
void InputSystem::AddMouseDelta(glm::vec2 delta) { pendingMouseDelta += delta; }

void InputSystem::AddScroll(glm::vec2 delta) { pendingScroll += delta; }

void InputSystem::TypeText(std::string_view characters) { pendingText += characters; }

void InputSystem::BeginTouch(int fingerId, glm::vec2 position) {
    // A lifted finger stays in the map until it is sampled, so its id cannot be used again before
    // then.
    if (pendingFingers.count(fingerId))
        throw std::logic_error(Format("Finger {0} is already on the screen", fingerId));
    PendingFinger finger;
    finger.position = position;
    finger.began = true;
    pendingFingers.emplace(fingerId, finger);
}

InputSystem::PendingFinger& InputSystem::LiveFinger(int fingerId, const char* operation) {
    auto it = pendingFingers.find(fingerId);
    // Shared check for moving, ending and cancelling: a finger already ended or cancelled counts
    // as gone even while its entry awaits sampling.
    if (it == pendingFingers.end() || it->second.ended || it->second.canceled)
        throw std::logic_error(Format("{0}: finger {1} is not on the screen", operation, fingerId));
    return it->second;
}

void InputSystem::MoveTouch(int fingerId, glm::vec2 position) { LiveFinger(fingerId, "MoveTouch").position = position; }

void InputSystem::EndTouch(int fingerId) { LiveFinger(fingerId, "EndTouch").ended = true; }

void InputSystem::CancelTouch(int fingerId) { LiveFinger(fingerId, "CancelTouch").canceled = true; }

void InputSystem::SetScreen(int width, int height, float dotsPerInch) {
    // Checked before anything is stored, so a rejected call leaves the old screen values in place.
    if (width <= 0 || height <= 0 || dotsPerInch <= 0.0f)
        throw std::invalid_argument(Format("Screen size {0}x{1} at {2} dpi is not valid", width, height, dotsPerInch));
    screenWidth = width;
    screenHeight = height;
    dpi = dotsPerInch;
}

void InputSystem::SetTable(InputManagerTable value) {
    table = std::move(value);
    // One value per table entry, all starting at zero. SampleAxes and Axis index both lists
    // together, so a table swapped in without this resize would break them.
    axisValues.assign(table.Entries().size(), 0.0f);
}

// Reads the sampled state, not the pending one. Opposite keys held together cancel out: 1 - 1
// gives 0, which SampleAxes treats as no key held.
float InputSystem::RawValue(const InputAxisDefinition& entry) const {
    float value = 0.0f;
    if (entry.type == InputAxisType::MouseMovement) {
        switch (entry.mouseAxis) {
            case MouseAxis::X: value = mouseDelta.x; break;
            case MouseAxis::Y: value = mouseDelta.y; break;
            case MouseAxis::ScrollWheel: value = scrollDelta.y; break;
        }
        value *= entry.sensitivity;
    } else {
        // None marks an unused key slot and must not count as held.
        auto isHeld = [&](KeyCode k) { return k != KeyCode::None && held[Index(k)]; };
        if (isHeld(entry.positiveKey) || isHeld(entry.altPositiveKey)) value += 1.0f;
        if (isHeld(entry.negativeKey) || isHeld(entry.altNegativeKey)) value -= 1.0f;
    }
    return entry.invert ? -value : value;
}

bool InputSystem::AnyKey(const InputAxisDefinition& entry, const std::array<bool, KeyCount>& state) const {
    // For a named button, the negative keys count just as the positive ones do.
    for (KeyCode k : {entry.positiveKey, entry.altPositiveKey, entry.negativeKey, entry.altNegativeKey})
        if (k != KeyCode::None && state[Index(k)]) return true;
    return false;
}

void InputSystem::RequireName(std::string_view name, const char* kind) const {
    if (!table.Has(name)) throw std::invalid_argument(Format("Input {0} \"{1}\" is not set up", kind, name));
}

bool InputSystem::AnyEntry(std::string_view name, const std::array<bool, KeyCount>& state) const {
    // An unknown name throws, so a misspelt button does not pass for one that is never pressed.
    RequireName(name, "button");
    for (const auto& entry : table.Entries())
        if (entry.name == name && AnyKey(entry, state)) return true;
    return false;
}

bool InputSystem::Button(std::string_view name) const { return AnyEntry(name, held); }
bool InputSystem::ButtonDown(std::string_view name) const { return AnyEntry(name, down); }
bool InputSystem::ButtonUp(std::string_view name) const { return AnyEntry(name, up); }

float InputSystem::Axis(std::string_view name) const {
    RequireName(name, "axis");
    float best = 0.0f;
    const auto& entries = table.Entries();
    // Magnitudes are compared but the signed value is kept, so -0.8 wins over 0.5. On a tie the
    // earlier entry stays.
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].name == name && std::abs(axisValues[i]) > std::abs(best)) best = axisValues[i];
    return best;
}

float InputSystem::AxisRaw(std::string_view name) const {
    RequireName(name, "axis");
    float best = 0.0f;
    for (const auto& entry : table.Entries()) {
        if (entry.name != name) continue;
        // Computed afresh from the sampled keys and mouse, bypassing the smoothed axisValues.
        float v = RawValue(entry);
        if (std::abs(v) > std::abs(best)) best = v;
    }
    return best;
}

}  // namespace Engine
