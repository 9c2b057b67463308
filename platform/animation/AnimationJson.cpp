/*
 * Turns JSON values into range-checked numbers, strings, vectors and curves. Readers that take a
 * key look it up through Find, which keeps an absent key apart from a wrongly typed one: absence
 * may give a fallback, an empty optional or an error, but a wrong type is refused in each of them.
 * Number and NumberOr both rest on OptionalNumber, and floats go through Float for their range
 * check. Fail joins context and fault into the AnimationDataError.
 */
#include "platform/animation/AnimationJson.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/animation/AnimationDataError.h"

namespace Engine::AnimationJson {

namespace {

[[noreturn]] void Fail(const std::string& context, const std::string& what) {
    throw AnimationDataError(context + ": " + what);
}

// The pointer refers into the object passed in and lasts no longer than it. A key holding JSON
// null is found, so it fails the caller's type check rather than counting as absent.
const nlohmann::json* Find(const nlohmann::json& object, std::string_view key) {
    auto it = object.find(std::string(key));
    return it == object.end() ? nullptr : &*it;
}

}  // namespace

// The value must already be known to be a number, as the callers here check; otherwise the JSON
// library throws its own exception type.
float Float(const nlohmann::json& number, const std::string& context) {
    double wide = number.get<double>();
    // Tested before narrowing, because converting a double beyond float's range is undefined. 1e39
    // is refused, and the negated form catches NaN too.
    if (!(std::abs(wide) <= std::numeric_limits<float>::max())) Fail(context, "the number is out of range");
    return static_cast<float>(wide);
}

int Integer(const nlohmann::json& number, const std::string& context) {
    // A number written as 3.0 is stored as floating point and is refused, even though its value is
    // whole.
    if (!number.is_number_integer()) Fail(context, "expected an integer");
    // Unsigned values are compared as unsigned: read as a signed 64-bit number,
    // 18446744073709551615 would turn into -1 and appear to fit.
    bool fits = number.is_number_unsigned()
                    ? number.get<std::uint64_t>() <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                    : number.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                          number.get<std::int64_t>() <= std::numeric_limits<int>::max();
    if (!fits) Fail(context, "the integer is out of range");
    return static_cast<int>(number.get<std::int64_t>());
}

void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
               const std::string& context) {
    // Must come first, since the loop below asks for it.key(), which exists only for object
    // members.
    RequireObject(object, context);
    for (auto it = object.begin(); it != object.end(); ++it) {
        bool known = false;
        for (std::string_view a : allowed) known = known || a == it.key();
        if (!known) Fail(context, "unknown key '" + it.key() + "'");
    }
}

const nlohmann::json& RequireObject(const nlohmann::json& value, const std::string& context) {
    if (!value.is_object()) Fail(context, "expected an object");
    return value;
}

float Number(const nlohmann::json& object, std::string_view key, const std::string& context) {
    auto value = OptionalNumber(object, key, context);
    if (!value) Fail(context, "missing number '" + std::string(key) + "'");
    return *value;
}

float NumberOr(const nlohmann::json& object, std::string_view key, float fallback, const std::string& context) {
    return OptionalNumber(object, key, context).value_or(fallback);
}

std::optional<float> OptionalNumber(const nlohmann::json& object, std::string_view key, const std::string& context) {
    const nlohmann::json* value = Find(object, key);
    if (!value) return std::nullopt;
    if (!value->is_number()) Fail(context, "'" + std::string(key) + "' must be a number");
    return Float(*value, context + " '" + std::string(key) + "'");
}

bool BoolOr(const nlohmann::json& object, std::string_view key, bool fallback, const std::string& context) {
    const nlohmann::json* value = Find(object, key);
    if (!value) return fallback;
    if (!value->is_boolean()) Fail(context, "'" + std::string(key) + "' must be true or false");
    return value->get<bool>();
}

std::string String(const nlohmann::json& object, std::string_view key, const std::string& context) {
    const nlohmann::json* value = Find(object, key);
    if (!value) Fail(context, "missing string '" + std::string(key) + "'");
    if (!value->is_string()) Fail(context, "'" + std::string(key) + "' must be a string");
    return value->get<std::string>();
}

std::string StringOr(const nlohmann::json& object, std::string_view key, std::string fallback,
                     const std::string& context) {
    // Only absence selects the fallback; a key that is present with another type still throws in
    // String.
    if (!Find(object, key)) return fallback;
    return String(object, key, context);
}

glm::vec3 Vector3(const nlohmann::json& value, const std::string& context) {
    if (!value.is_array() || value.size() != 3) Fail(context, "expected [x, y, z]");
    glm::vec3 v;
    for (int i = 0; i < 3; ++i) {
        if (!value[i].is_number()) Fail(context, "expected [x, y, z] of numbers");
        v[i] = Float(value[i], context);
    }
    return v;
}

AnimationCurve Curve(const nlohmann::json& value, const std::string& context) {
    // An empty list is an error here, although a default-constructed AnimationCurve has no keys
    // and evaluates to 0.
    if (!value.is_array() || value.empty()) Fail(context, "expected a curve [[time, value], ...]");
    std::vector<AnimationCurve::Key> keys;
    for (const auto& key : value) {
        if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
            Fail(context, "expected a curve key [time, value]");
        float t = Float(key[0], context);
        // Evaluate divides by the gap between neighbouring keys and searches them by time, so
        // equal or falling times cannot be admitted. The comparison uses the narrowed floats:
        // 1.00000001 and 1.00000002 both become 1 and are refused.
        if (!keys.empty() && t <= keys.back().time) Fail(context, "curve key times must increase");
        keys.push_back({t, Float(key[1], context)});
    }
    return AnimationCurve(std::move(keys));
}

}  // namespace Engine::AnimationJson
