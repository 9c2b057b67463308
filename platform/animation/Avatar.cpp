/*
 * Builds the table of humanoid bones from JSON and serves it as a shared asset. Load registers a
 * loader with Resources and then asks Resources for the avatar; the loader hands the parsed JSON
 * to FromJson, which checks each entry before SetBone stores it. The first bad entry throws, so a
 * half-filled avatar is never returned.
 */
#include "platform/animation/Avatar.h"


#include "platform/animation/AnimationDataError.h"
#include "platform/animation/AnimationJson.h"

namespace Engine {

namespace Json = AnimationJson;

void Avatar::SetBone(HumanBodyBones bone, Bone value) { bones[static_cast<int>(bone)] = std::move(value); }

Avatar Avatar::FromJson(const nlohmann::json& data, const std::string& name) {
    std::string context = "avatar '" + name + "'";
    Json::CheckKeys(data, {"bones"}, context);
    if (!data.contains("bones")) throw AnimationDataError(context + ": missing 'bones'");
    const auto& table = Json::RequireObject(data["bones"], context + " bones");
    Avatar avatar;
    for (auto it = table.begin(); it != table.end(); ++it) {
        std::string ctx = context + " bone '" + it.key() + "'";
        auto bone = HumanBodyBoneFromName(it.key());
        if (!bone) throw AnimationDataError(ctx + ": not a humanoid bone");
        Json::CheckKeys(it.value(), {"path", "position"}, ctx);
        Bone b;
        b.path = Json::String(it.value(), "path", ctx);
        if (b.path.empty()) throw AnimationDataError(ctx + ": empty path");
        // Without a position the bone keeps its zero rest offset.
        if (it.value().contains("position")) b.restPosition = Json::Vector3(it.value()["position"], ctx + " position");
        avatar.SetBone(*bone, std::move(b));
    }
    return avatar;
}

std::shared_ptr<const Avatar> Avatar::Load(std::string_view path) {
    // A static initializer runs once even when first calls overlap, so the loader is in place
    // before the first Resources::Load and is not registered again.
    static const bool registered = [] {
        Resources::RegisterLoader<Avatar>([](std::string_view p) {
            return Json::LoadAsset<Avatar>(p, "Avatar", [](const nlohmann::json& data, std::string name) {
                return std::make_shared<Avatar>(FromJson(data, name));
            });
        });
        return true;
    }();
    (void)registered;
    return Resources::Load<Avatar>(path);
}

}  // namespace Engine
