#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

namespace App {

// A data object authored outside the code (a catalogue, a configuration), loaded from its resource path or
// placed in a scene's settings container.
class SettingsAsset {
public:
    virtual ~SettingsAsset() = default;

protected:
    // The asset's JSON; a missing or malformed asset is logged with its path and gives nothing, and the
    // caller keeps its defaults.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
};

}  // namespace App
