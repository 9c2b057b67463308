#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationCurve.h"

namespace Engine::AnimationJson {

// Readers for animation assets. Each throws AnimationDataError with the context ("clip 'Walk'") and the
// key, so a typo in an asset is reported where it is rather than read as a default.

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

// Reads "<assets>/<path>.json". The path is relative to the assets folder and may not leave it.
nlohmann::json LoadAsset(std::string_view path);

}  // namespace Engine::AnimationJson
