#pragma once

#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationCurve.h"
#include "platform/animation/AnimationDataError.h"
#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

namespace Engine::AnimationJson {

// Readers for animation assets. Each throws AnimationDataError with the context ("clip 'Walk'") and the
// key, so a typo in an asset is reported where it is rather than read as a default.

// A JSON number as a float, or as an int for an integer, refused when it does not fit.
float Float(const nlohmann::json& number, const std::string& context);
int Integer(const nlohmann::json& number, const std::string& context);
// Rejects keys other than the allowed ones: a misspelt key would otherwise be ignored silently.
void CheckKeys(const nlohmann::json& object, std::initializer_list<std::string_view> allowed,
               const std::string& context);
const nlohmann::json& RequireObject(const nlohmann::json& value, const std::string& context);
float Number(const nlohmann::json& object, std::string_view key, const std::string& context);
float NumberOr(const nlohmann::json& object, std::string_view key, float fallback, const std::string& context);
std::optional<float> OptionalNumber(const nlohmann::json& object, std::string_view key, const std::string& context);
bool BoolOr(const nlohmann::json& object, std::string_view key, bool fallback, const std::string& context);
std::string String(const nlohmann::json& object, std::string_view key, const std::string& context);
std::string StringOr(const nlohmann::json& object, std::string_view key, std::string fallback,
                     const std::string& context);
glm::vec3 Vector3(const nlohmann::json& value, const std::string& context);
// A curve written as [[time, value], ...] with strictly increasing times.
AnimationCurve Curve(const nlohmann::json& value, const std::string& context);

// Loads a typed animation asset from "<path>.json" through Resources, as its registered loader does: a
// missing asset or bad data is logged (naming the path and the fault) and gives null.
template <class T, class Parse>
std::shared_ptr<T> LoadAsset(std::string_view path, const char* kind, Parse parse) {
    if (!Resources::Exists(path)) {
        // Without an assets folder, Resources has said so once for every asset.
        if (Resources::Available()) Debug::LogError("{0} '{1}' not found", kind, path);
        return nullptr;
    }
    auto json = Resources::LoadJson(path);  // logs malformed JSON itself
    if (!json) return nullptr;
    try {
        return parse(*json, std::string(path));
    } catch (const AnimationDataError& e) {
        Debug::LogError("{0}", e.what());
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        Debug::LogError("{0} '{1}' is malformed: {2}", kind, path, e.what());
        return nullptr;
    }
}

}  // namespace Engine::AnimationJson
