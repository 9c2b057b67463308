#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/rendering/Sprite.h"
#include "platform/resources/JsonReader.h"

namespace App {

// What the engine's JsonReader leaves to the settings assets: enumerations authored by name, and arrays of
// objects whose problems are reported with the element's index. Every message names the asset's path and
// the field ("VehicleIcons[2].Type"), and a field with a problem keeps its default.
class SettingsFields {
public:
    // One object of an asset: its JSON, the asset's path and the prefix of its field names.
    struct Node {
        const nlohmann::json& json;
        std::string path;
        std::string prefix;

        Engine::JsonReader Reader() const { return Engine::JsonReader(path, json, prefix); }
        std::string FieldName(std::string_view field) const { return prefix + std::string(field); }
    };

    // The names of values 0 to N - 1 from the enumeration's own naming function.
    template <class E, std::size_t N>
    static std::array<std::string_view, N> NamesOf(std::string_view (*name)(E)) {
        std::array<std::string_view, N> names;
        for (std::size_t i = 0; i < N; ++i) names[i] = name(static_cast<E>(i));
        return names;
    }

    // names[v] is the name of value v; an empty name marks a value that does not exist.
    template <class E>
    static bool ReadEnum(const Node& node, std::string_view field, E& value, std::span<const std::string_view> names) {
        const nlohmann::json* found = Find(node, field);
        if (!found) return false;
        std::optional<int> index = EnumIndex(*found, node, node.FieldName(field), names);
        if (index) value = static_cast<E>(*index);
        return index.has_value();
    }

    // All elements or nothing, as the engine's reader does for lists.
    template <class E>
    static bool ReadEnumArray(const Node& node, std::string_view field, std::vector<E>& values,
                              std::span<const std::string_view> names) {
        const nlohmann::json* found = Find(node, field);
        if (!found || !IsArray(*found, node, field)) return false;
        std::vector<E> read;
        for (std::size_t i = 0; i < found->size(); ++i) {
            std::optional<int> index =
                EnumIndex((*found)[i], node, node.FieldName(field) + "[" + std::to_string(i) + "]", names);
            if (!index) return false;
            read.push_back(static_cast<E>(*index));
        }
        values = std::move(read);
        return true;
    }

    // A sprite named by its resource path; nothing, reported, when the path loads none.
    static std::shared_ptr<Engine::Sprite> ReadSprite(const Node& node, std::string_view field);

    // Calls visit for each element of an array field with the element's index; an element that is not an
    // object is reported and left out.
    static void ForEachObject(const Node& node, std::string_view field,
                              const std::function<void(const Node& element, std::size_t index)>& visit);

private:
    // A missing field is reported.
    static const nlohmann::json* Find(const Node& node, std::string_view field);
    static bool IsArray(const nlohmann::json& value, const Node& node, std::string_view field);
    static std::optional<int> EnumIndex(const nlohmann::json& value, const Node& node, const std::string& name,
                                        std::span<const std::string_view> names);
};

}  // namespace App
