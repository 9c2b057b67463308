#pragma once

#include <memory>
#include <string_view>

#include "platform/store/KeyValueStore.h"

namespace Engine {

// The store a run asks for by name (the executable's --store option): "" or "default" is the SQLite file
// at SqliteKeyValueStore::DefaultPath(), "memory" an in-memory store that forgets everything at exit, and
// anything else the path of a SQLite file to use instead.
std::unique_ptr<KeyValueStore> MakeKeyValueStore(std::string_view choice);

}  // namespace Engine
