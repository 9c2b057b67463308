/*
 * Derived entities move their fields through the typed getters and SaveParam overloads here, which
 * build the full store key from the entity key and the parameter name. Load and Save wrap the
 * derived LoadData and SaveData and raise their event afterwards, so listeners see the finished
 * state. The entity key has to be generated before any parameter is read or written.
 */
#include "foundation/save/AbstractSaveEntity.h"

#include "foundation/save/StringArrayCodec.h"
#include "platform/store/KeyValueStore.h"
#include "platform/text/Format.h"

namespace App::SaveSystem {

void AbstractSaveEntity::Load() {
    LoadData();
    OnLoad.Raise(*this);
}

void AbstractSaveEntity::Save(bool includeChildren) {
    SaveData(includeChildren);
    OnSave.Raise(*this);
}

// Parent "a" and key "b" give "a>b". Saved data is found by this text, so changing a key part
// leaves the old values unread.
void AbstractSaveEntity::GenerateEntityKey(std::string_view parentKey, std::string_view key) {
    entityKey = Engine::Format("{0}>{1}", parentKey, key);
}

// For entity "a>b" and parameter "ammo" the store key is "a>b|Param:ammo".
std::string AbstractSaveEntity::GetFullParamKey(std::string_view key) const {
    return Engine::Format("{0}|Param:{1}", entityKey, key);
}

std::string AbstractSaveEntity::GetString(std::string_view key) const {
    return Engine::Store().GetString(GetFullParamKey(key));
}

int AbstractSaveEntity::GetInt(std::string_view key) const { return Engine::Store().GetInt(GetFullParamKey(key)); }

float AbstractSaveEntity::GetFloat(std::string_view key, float defaultValue) const {
    return Engine::Store().GetFloat(GetFullParamKey(key), defaultValue);
}

// Booleans live in the store as integers: above 0 reads as true, and a missing key yields the
// default.
bool AbstractSaveEntity::GetBool(std::string_view key, bool defaultValue) const {
    return Engine::Store().GetInt(GetFullParamKey(key), defaultValue ? 1 : 0) > 0;
}

std::vector<std::string> AbstractSaveEntity::GetStringArray(std::string_view key) const {
    const std::string fullKey = GetFullParamKey(key);
    auto& store = Engine::Store();
    // An array that was never saved is empty and does not reach the decoder.
    if (!store.HasKey(fullKey)) return {};
    return StringArrayCodec::Decode(store.GetString(fullKey), fullKey);
}

// Duplicates in the stored array collapse, and the original order is lost to the set's sorting.
std::set<std::string> AbstractSaveEntity::GetStringHashSet(std::string_view key) const {
    auto items = GetStringArray(key);
    return {items.begin(), items.end()};
}

void AbstractSaveEntity::SaveParam(std::string_view key, std::string_view value) {
    Engine::Store().SetString(GetFullParamKey(key), value);
}

void AbstractSaveEntity::SaveParam(std::string_view key, int value) { Engine::Store().SetInt(GetFullParamKey(key), value); }

void AbstractSaveEntity::SaveParam(std::string_view key, float value) {
    Engine::Store().SetFloat(GetFullParamKey(key), value);
}

void AbstractSaveEntity::SaveParam(std::string_view key, bool value) {
    Engine::Store().SetInt(GetFullParamKey(key), value ? 1 : 0);
}

void AbstractSaveEntity::SaveParam(std::string_view key, const std::vector<std::string>& value) {
    const std::string fullKey = GetFullParamKey(key);
    // A refused array leaves what was stored before.
    if (auto encoded = StringArrayCodec::Encode(value, fullKey)) Engine::Store().SetString(fullKey, *encoded);
}

// Shares the array format, so a set can be read back by either getter, and a refused encoding
// keeps the old value here too.
void AbstractSaveEntity::SaveParam(std::string_view key, const std::set<std::string>& value) {
    SaveParam(key, std::vector<std::string>(value.begin(), value.end()));
}

void AbstractSaveEntity::DeleteParam(std::string_view key) { Engine::Store().DeleteKey(GetFullParamKey(key)); }

}  // namespace App::SaveSystem
