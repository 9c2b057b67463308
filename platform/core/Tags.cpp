/*
 * Keeps the tag set and the layer names in function-local statics, built on first use, so they can
 * be called on even while other statics are being initialised. An undeclared tag throws only
 * through Require, while NameToLayer reports an unknown name as -1.
 */
#include "platform/core/Tags.h"

#include <array>
#include <set>

namespace Engine {

namespace {
// The transparent comparator lets IsDefined search by string_view without building a string.
std::set<std::string, std::less<>>& DeclaredTags() {
    static std::set<std::string, std::less<>> tags{"Untagged", "Respawn",     "Finish", "EditorOnly",
                                                   "MainCamera", "Player", "GameController"};
    return tags;
}

std::array<std::string, LayerMask::Count>& LayerNames() {
    // The position is the layer number, so "UI" at index 5 must agree with LayerMask::UI.
    static std::array<std::string, LayerMask::Count> names{"Default", "TransparentFX", "Ignore Raycast", "",
                                                           "Water",   "UI"};
    return names;
}
}  // namespace

UndefinedTagError::UndefinedTagError(std::string_view tag)
    : std::runtime_error("Tag: " + std::string(tag) + " is not defined.") {}

void TagTable::Declare(std::string_view tag) { DeclaredTags().emplace(tag); }

void TagTable::Declare(std::initializer_list<std::string_view> tags) {
    for (auto tag : tags) Declare(tag);
}

bool TagTable::IsDefined(std::string_view tag) { return DeclaredTags().count(tag) > 0; }

void TagTable::Require(std::string_view tag) {
    if (!IsDefined(tag)) throw UndefinedTagError(tag);
}

std::vector<std::string> TagTable::All() { return {DeclaredTags().begin(), DeclaredTags().end()}; }

int LayerMask::NameToLayer(std::string_view name) {
    // Slots beyond the initialiser's entries start empty, so an empty name would otherwise match
    // an unnamed layer.
    if (name.empty()) return -1;
    auto& names = LayerNames();
    for (int i = 0; i < Count; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= Count) return {};
    return LayerNames()[layer];
}

void LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer >= 0 && layer < Count) LayerNames()[layer] = std::string(name);
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (auto name : names) {
        int layer = NameToLayer(name);
        // "Default" and "UI" give 1 | 32 = 33. The test also keeps -1 out of the shift, where it
        // would be undefined behaviour.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

}  // namespace Engine
