/*
 * Finds, replaces and removes typed values in a map whose transparent comparator accepts a
 * string_view without building a string. The typed getters share Find, which gives null for a
 * missing key and for a value of another type alike, so both end in the default.
 */
#include "platform/store/KeyValueTable.h"

namespace Engine {

// The pointer leads into the map and lasts until that key is erased or the table cleared.
const KeyValueTable::Value* KeyValueTable::FindValue(std::string_view key) const {
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : &it->second;
}

int KeyValueTable::GetInt(std::string_view key, int defaultValue) const {
    const int* value = Find<int>(key);
    return value ? *value : defaultValue;
}

float KeyValueTable::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = Find<float>(key);
    return value ? *value : defaultValue;
}

std::string KeyValueTable::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = Find<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

void KeyValueTable::Set(std::string_view key, Value value) {
    auto it = entries.find(key);
    if (it == entries.end()) {
        entries.emplace(std::string(key), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

bool KeyValueTable::Erase(std::string_view key) {
    auto it = entries.find(key);
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

}  // namespace Engine
