/*
 * Reads authored JSON fields that need more than a plain typed read and logs what is wrong with
 * them. The enumeration templates in the header and ForEachObject look a field up through Find,
 * then check its shape with IsArray or EnumIndex; these helpers log the problem themselves, so a
 * caller only has to stop. ReadSprite goes through the node's JsonReader instead. A Node refers to
 * JSON it does not own, so the parsed document must outlive it.
 */
#include "foundation/settings/SettingsFields.h"

#include "platform/core/Debug.h"
#include "platform/resources/Resources.h"

namespace App {

// The pointer leads into node.json and is good only while that document stays alive and unchanged.
// A node that is not an object is reported as lacking the field.
const nlohmann::json* SettingsFields::Find(const Node& node, std::string_view field) {
    if (node.json.is_object()) {
        auto found = node.json.find(std::string(field));
        if (found != node.json.end()) return &*found;
    }
    Engine::Debug::LogError("'{0}': field '{1}' is missing; keeping the default", node.path, node.FieldName(field));
    return nullptr;
}

bool SettingsFields::IsArray(const nlohmann::json& value, const Node& node, std::string_view field) {
    if (value.is_array()) return true;
    Engine::Debug::LogError("'{0}': field '{1}' should be an array but is {2}; keeping the default", node.path,
                            node.FieldName(field), std::string(value.type_name()));
    return false;
}

std::optional<int> SettingsFields::EnumIndex(const nlohmann::json& value, const Node& node, const std::string& name,
                                             std::span<const std::string_view> names) {
    if (!value.is_string()) {
        Engine::Debug::LogError("'{0}': field '{1}' should be a name but is {2}; keeping the default", node.path, name,
                                std::string(value.type_name()));
        return std::nullopt;
    }
    const std::string& text = value.get_ref<const std::string&>();
    // The position of the match is the enumeration value: with the names "A", "", "C", the text
    // "C" gives 2. Empty slots are skipped so that an authored empty text cannot select a value
    // that does not exist.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!names[i].empty() && names[i] == text) return static_cast<int>(i);
    }
    Engine::Debug::LogError("'{0}': field '{1}' is '{2}', which is none of the names it takes; keeping the default",
                            node.path, name, text);
    return std::nullopt;
}

std::shared_ptr<Engine::Sprite> SettingsFields::ReadSprite(const Node& node, std::string_view field) {
    std::string spritePath;
    if (!node.Reader().Read(field, spritePath)) return nullptr;
    std::shared_ptr<Engine::Sprite> sprite = Engine::Resources::Load<Engine::Sprite>(spritePath);
    if (!sprite) {
        Engine::Debug::LogError("'{0}': field '{1}' names the sprite '{2}', which does not load; leaving it empty",
                                node.path, node.FieldName(field), spritePath);
    }
    return sprite;
}

void SettingsFields::ForEachObject(const Node& node, std::string_view field,
                                   const std::function<void(const Node& element, std::size_t index)>& visit) {
    const nlohmann::json* found = Find(node, field);
    if (!found || !IsArray(*found, node, field)) return;
    for (std::size_t i = 0; i < found->size(); ++i) {
        std::string prefix = node.FieldName(field) + "[" + std::to_string(i) + "]";
        if (!(*found)[i].is_object()) {
            Engine::Debug::LogError("'{0}': field '{1}' should be an object but is {2}; leaving it out", node.path,
                                    prefix, std::string((*found)[i].type_name()));
            continue;
        }
        // The index counts skipped elements too: if element 0 of "Icons" is a number, the first
        // visit gets index 1 and the prefix "Icons[1].".
        visit(Node{(*found)[i], node.path, prefix + "."}, i);
    }
}

}  // namespace App
