#pragma once

#include "platform/store/KeyValueStore.h"
#include "platform/store/KeyValueTable.h"

namespace Engine {

// A store that lives as long as the object: for tests and for runs that must not touch the user's data.
// Commit has nothing to do.
class MemoryKeyValueStore final : public KeyValueStore {
public:
    int GetInt(std::string_view key, int defaultValue = 0) const override;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const override;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetInt(std::string_view key, int value) override;
    void SetFloat(std::string_view key, float value) override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    void Commit() override {}

private:
    KeyValueTable table;
};

}  // namespace Engine
