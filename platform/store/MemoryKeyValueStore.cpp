/*
 * Forwards the store interface to one KeyValueTable, which holds the rules on types and defaults.
 * Since nothing lies behind the table, a write is complete when the call returns and there are no
 * changes to track.
 */
#include "platform/store/MemoryKeyValueStore.h"

namespace Engine {

int MemoryKeyValueStore::GetInt(std::string_view key, int defaultValue) const {
    return table.GetInt(key, defaultValue);
}

float MemoryKeyValueStore::GetFloat(std::string_view key, float defaultValue) const {
    return table.GetFloat(key, defaultValue);
}

std::string MemoryKeyValueStore::GetString(std::string_view key, std::string_view defaultValue) const {
    return table.GetString(key, defaultValue);
}

void MemoryKeyValueStore::SetInt(std::string_view key, int value) { table.Set(key, value); }

void MemoryKeyValueStore::SetFloat(std::string_view key, float value) { table.Set(key, value); }

void MemoryKeyValueStore::SetString(std::string_view key, std::string_view value) {
    // The view may point at text that dies after the call, so the table gets a string of its own.
    table.Set(key, std::string(value));
}

bool MemoryKeyValueStore::HasKey(std::string_view key) const { return table.Contains(key); }

// The result of Erase is dropped: deleting an absent key is no error here.
void MemoryKeyValueStore::DeleteKey(std::string_view key) { table.Erase(key); }

void MemoryKeyValueStore::DeleteAll() { table.Clear(); }

}  // namespace Engine
