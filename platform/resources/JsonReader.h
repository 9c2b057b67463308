#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

namespace Engine {

// Reads a JSON object into a typed struct field by field. Each problem is logged with the asset's path and
// the field's name, and that field keeps the struct's default; the other fields are still read.
//
//     GameSettings settings;  // the defaults
//     if (std::optional<nlohmann::json> json = Resources::LoadJson("Settings/GameSettings")) {
//         JsonReader reader("Settings/GameSettings", *json);
//         reader.Read("startMoney", settings.startMoney);
//         reader.Read("spawnPoint", settings.spawnPoint);  // [x, y, z] or {"x": .., "y": .., "z": ..}
//         if (std::optional<JsonReader> traffic = reader.Child("traffic")) {
//             traffic->Read("density", settings.trafficDensity);  // reported as field 'traffic.density'
//         }
//         for (const JsonReader& shop : reader.Children("shops")) shop.Read("price", ...);  // 'shops[0].price'
//     }
//
// Messages (LogError), with {path} and {field} filled:
//     "'{path}': field '{field}' is missing; keeping the default"
//     "'{path}': field '{field}' should be <kind> but is <JSON type>; keeping the default"
//     "'{path}': field '{field}' is out of range for <kind>; keeping the default"
// Use Has(field) first for fields that may be left out. Integers must be JSON integers (3, not 3.0);
// floats accept any number. A reader points into the JSON it reads, which must outlive it.
class JsonReader {
public:
    // A node that is not an object is reported once and then reads nothing.
    JsonReader(std::string path, const nlohmann::json& node, std::string fieldPrefix = {});

    const std::string& Path() const { return path; }
    // A field's name as messages give it ("traffic.density").
    std::string FieldName(std::string_view field) const { return prefix + std::string(field); }
    bool Has(std::string_view field) const;

    // True when the field was read into value.
    template <class T>
    bool Read(std::string_view field, T& value) const {
        const nlohmann::json* found = Field(field);
        return found && Convert(*found, prefix + std::string(field), value);
    }

    // An object field as a reader of its own.
    std::optional<JsonReader> Child(std::string_view field) const;
    // The objects of an array field; an element that is not an object is reported and left out.
    std::vector<JsonReader> Children(std::string_view field) const;

private:
    const nlohmann::json* Field(std::string_view field) const;

    bool Convert(const nlohmann::json& value, const std::string& name, bool& out) const;
    bool Convert(const nlohmann::json& value, const std::string& name, int& out) const;
    bool Convert(const nlohmann::json& value, const std::string& name, float& out) const;
    bool Convert(const nlohmann::json& value, const std::string& name, double& out) const;
    bool Convert(const nlohmann::json& value, const std::string& name, std::string& out) const;
    bool Convert(const nlohmann::json& value, const std::string& name, glm::vec2& out) const;
    bool Convert(const nlohmann::json& value, const std::string& name, glm::vec3& out) const;
    bool Convert(const nlohmann::json& value, const std::string& name, glm::vec4& out) const;
    // All elements or nothing: one bad element keeps the whole list's default.
    template <class T>
    bool Convert(const nlohmann::json& list, const std::string& name, std::vector<T>& values) const {
        if (!list.is_array()) return WrongType(name, "an array", list);
        std::vector<T> read(list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (!Convert(list[i], name + "[" + std::to_string(i) + "]", read[i])) return false;
        }
        values = std::move(read);
        return true;
    }
    template <int N>
    bool ConvertVector(const nlohmann::json& value, const std::string& name, glm::vec<N, float>& out) const;
    bool WrongType(const std::string& name, std::string_view kind, const nlohmann::json& value) const;

    std::string path;
    const nlohmann::json* object;
    std::string prefix;
};

}  // namespace Engine
