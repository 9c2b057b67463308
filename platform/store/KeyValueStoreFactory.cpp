/*
 * Turns the store choice of a run into a store object; a word that matches no keyword counts as a
 * path, so "Memory" opens a SQLite file of that name.
 */
#include "platform/store/KeyValueStoreFactory.h"

#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"

namespace Engine {

std::unique_ptr<KeyValueStore> MakeKeyValueStore(std::string_view choice) {
    if (choice.empty() || choice == "default") return std::make_unique<SqliteKeyValueStore>();
    if (choice == "memory") return std::make_unique<MemoryKeyValueStore>();
    return std::make_unique<SqliteKeyValueStore>(std::filesystem::path(choice));
}

}  // namespace Engine
