#pragma once

#include <stdexcept>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/input/InputManagerTable.h"

namespace App {

// The game's input-manager table as data: every button and axis name the game reads, with its default keys,
// authored in "Settings/InputManager" and installed as the engine's start table before the first world.
//
// The asset is {"axes": [entry, ...]}; an entry carries the fields of Engine::InputAxisDefinition under
// their own names: "name" (required, unique), "type" ("KeyOrMouseButton", the default, or "MouseMovement"),
// the keys "negativeKey", "positiveKey", "altNegativeKey", "altPositiveKey" by KeyCode name, "gravity",
// "sensitivity" (numbers, not negative), "snap", "invert" (booleans) and "mouseAxis" ("X", "Y",
// "ScrollWheel"). A field left out keeps the engine's default. Keys belong to key entries and "mouseAxis" to
// mouse-movement ones.
//
// The game cannot be played without its controls, so bad data is not worked around: any problem throws
// InputManagerAssetError naming the asset and the entry ("'Settings/InputManager': axes[3] (\"Jump\"): ...").
class InputManagerAsset {
public:
    static constexpr std::string_view Path = "Settings/InputManager";

    static Engine::InputManagerTable Load(std::string_view path = Path);
    // The asset's JSON into a table; path names the asset in messages.
    static Engine::InputManagerTable Parse(const nlohmann::json& json, std::string_view path);
};

class InputManagerAssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace App
