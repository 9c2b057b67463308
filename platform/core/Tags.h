#pragma once

#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Raised when a tag is used that the tag table does not declare.
class UndefinedTagError : public std::runtime_error {
public:
    explicit UndefinedTagError(std::string_view tag);
};

// The declared set of tags. The engine's own ("Untagged", "MainCamera", "Player", ...) are always there;
// the game declares the rest at start-up. The table survives scene loads.
class TagTable {
public:
    static void Declare(std::string_view tag);
    static void Declare(std::initializer_list<std::string_view> tags);
    static bool IsDefined(std::string_view tag);
    // Throws UndefinedTagError when the tag is not declared.
    static void Require(std::string_view tag);
    static std::vector<std::string> All();
};

// The 32 named layers and masks made from their names.
class LayerMask {
public:
    static constexpr int Count = 32;
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;
    static constexpr int Everything = ~0;
    static constexpr int DefaultRaycastLayers = ~(1 << IgnoreRaycast);

    // -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string_view name);
    // Mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> names);
    static bool Contains(int mask, int layer) { return layer >= 0 && layer < Count && (mask & (1 << layer)) != 0; }
};

}  // namespace Engine
