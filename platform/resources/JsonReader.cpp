/*
 * Looks up fields of a JSON object by name and converts them to typed values, logging what does
 * not fit. A lookup goes through Field, which reports a missing name, and then to the Convert
 * overload for the target type, which writes its output only on success. Nested objects become new
 * readers that share the path and carry a longer prefix, so a message names the whole route to a
 * field. Readers hold pointers into the parsed JSON and own none of it.
 */
#include "platform/resources/JsonReader.h"

#include <cmath>
#include <limits>

#include "platform/core/Debug.h"

namespace Engine {

namespace {
constexpr const char* AxisNames[] = {"x", "y", "z", "w"};
// Indexed by the vector's size N. ConvertVector is used with 2, 3 and 4 here, so the first two
// entries only fill the places before them.
constexpr const char* VectorKinds[] = {"", "", "an array of 2 numbers", "an array of 3 numbers",
                                       "an array of 4 numbers"};
}  // namespace

JsonReader::JsonReader(std::string path, const nlohmann::json& node, std::string fieldPrefix)
    : path(std::move(path)), object(&node), prefix(std::move(fieldPrefix)) {
    if (!node.is_object()) {
        if (prefix.empty()) {
            Debug::LogError("'{0}': should be an object but is {1}", this->path, node.type_name());
        } else {
            // The prefix ends with a dot meant for the next field name; 'traffic.' is cut to
            // 'traffic' to name the node itself.
            WrongType(prefix.substr(0, prefix.size() - 1), "an object", node);
        }
        // With no object, Field returns null without logging, so a bad node gives one message
        // instead of one per field.
        object = nullptr;
    }
}

// A field whose value is JSON null counts as present.
bool JsonReader::Has(std::string_view field) const { return object && object->contains(field); }

const nlohmann::json* JsonReader::Field(std::string_view field) const {
    if (!object) return nullptr;
    auto it = object->find(field);
    if (it == object->end()) {
        Debug::LogError("'{0}': field '{1}{2}' is missing; keeping the default", path, prefix, field);
        return nullptr;
    }
    // Points into the caller's JSON, not to a copy.
    return &*it;
}

std::optional<JsonReader> JsonReader::Child(std::string_view field) const {
    const nlohmann::json* child = Field(field);
    if (!child) return std::nullopt;
    std::string name = prefix + std::string(field);
    // Tested before the reader is built, so the caller gets nullopt rather than a reader that
    // reads nothing.
    if (!child->is_object()) {
        WrongType(name, "an object", *child);
        return std::nullopt;
    }
    return JsonReader(path, *child, name + ".");
}

std::vector<JsonReader> JsonReader::Children(std::string_view field) const {
    const nlohmann::json* list = Field(field);
    if (!list) return {};
    std::string name = prefix + std::string(field);
    if (!list->is_array()) {
        WrongType(name, "an array", *list);
        return {};
    }
    std::vector<JsonReader> children;
    for (std::size_t i = 0; i < list->size(); ++i) {
        // The name uses the position in the JSON array, not in the result. If element 1 of three
        // is a number, the two readers returned still report as [0] and [2].
        std::string elementName = name + "[" + std::to_string(i) + "]";
        if ((*list)[i].is_object()) {
            children.emplace_back(path, (*list)[i], elementName + ".");
        } else {
            WrongType(elementName, "an object", (*list)[i]);
        }
    }
    return children;
}

// Returns false in every case so that a Convert overload can log and fail in one statement.
bool JsonReader::WrongType(const std::string& name, std::string_view kind, const nlohmann::json& value) const {
    Debug::LogError("'{0}': field '{1}' should be {2} but is {3}; keeping the default", path, name, kind,
                    value.type_name());
    return false;
}

bool JsonReader::Convert(const nlohmann::json& value, const std::string& name, bool& out) const {
    if (!value.is_boolean()) return WrongType(name, "a boolean", value);
    out = value.get<bool>();
    return true;
}

bool JsonReader::Convert(const nlohmann::json& value, const std::string& name, int& out) const {
    if (!value.is_number_integer()) return WrongType(name, "an integer", value);
    // The parser keeps non-negative integers as unsigned, and one above the int64 range would wrap
    // if read as signed, so each kind is compared in its own type. 3000000000 exceeds 2147483647
    // and is refused.
    bool fits = value.is_number_unsigned()
                    ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : value.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          value.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) {
        Debug::LogError("'{0}': field '{1}' is out of range for an integer; keeping the default", path, name);
        return false;
    }
    out = static_cast<int>(value.get<std::int64_t>());
    return true;
}

bool JsonReader::Convert(const nlohmann::json& value, const std::string& name, double& out) const {
    if (!value.is_number()) return WrongType(name, "a number", value);
    out = value.get<double>();
    return true;
}

// Goes through double so that the range can be tested before narrowing: 1e39 fits a double but is
// beyond the largest float, about 3.4e38. Digits a float cannot hold are rounded without a
// message.
bool JsonReader::Convert(const nlohmann::json& value, const std::string& name, float& out) const {
    double wide = 0.0;
    if (!Convert(value, name, wide)) return false;
    if (std::abs(wide) > std::numeric_limits<float>::max()) {
        Debug::LogError("'{0}': field '{1}' is out of range for a float; keeping the default", path, name);
        return false;
    }
    out = static_cast<float>(wide);
    return true;
}

bool JsonReader::Convert(const nlohmann::json& value, const std::string& name, std::string& out) const {
    if (!value.is_string()) return WrongType(name, "a string", value);
    out = value.get<std::string>();
    return true;
}

template <int N>
bool JsonReader::ConvertVector(const nlohmann::json& value, const std::string& name,
                               glm::vec<N, float>& out) const {
    // Collected apart from out, so a bad third axis does not leave the first two overwritten.
    glm::vec<N, float> read(0.0f);
    for (int i = 0; i < N; ++i) {
        const nlohmann::json* axis = nullptr;
        // An array must have exactly N elements; a shorter or longer one leaves axis null and is
        // reported as the wrong kind. An object needs its first N axis names, and further keys are
        // ignored.
        if (value.is_array() && value.size() == N) {
            axis = &value[static_cast<std::size_t>(i)];
        } else if (value.is_object()) {
            auto found = value.find(AxisNames[i]);
            if (found != value.end()) axis = &*found;
        }
        if (!axis || !axis->is_number()) return WrongType(name, VectorKinds[N], value);
        // Each axis is range-checked as a float field of its own.
        if (!Convert(*axis, name + "." + AxisNames[i], read[i])) return false;
    }
    out = read;
    return true;
}

bool JsonReader::Convert(const nlohmann::json& value, const std::string& name, glm::vec2& out) const {
    return ConvertVector<2>(value, name, out);
}

bool JsonReader::Convert(const nlohmann::json& value, const std::string& name, glm::vec3& out) const {
    return ConvertVector<3>(value, name, out);
}

bool JsonReader::Convert(const nlohmann::json& value, const std::string& name, glm::vec4& out) const {
    return ConvertVector<4>(value, name, out);
}

}  // namespace Engine
