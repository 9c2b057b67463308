#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace App::SaveSystem {

// One saved object of the save tree, with a hierarchical key ("{parent}>{key}") and typed parameters stored
// in the platform's key-value store under "{entity key}|Param:{name}". Nothing is saved by itself: callers
// change fields and then call Save.
class AbstractSaveEntity {
public:
    using EntityEventHandler = Engine::Event<AbstractSaveEntity&>;

    virtual ~AbstractSaveEntity() = default;

    EntityEventHandler OnLoad;
    EntityEventHandler OnSave;

    void Load();
    // With children, an entity with children saves them too (each with its own children).
    void Save(bool includeChildren);

    virtual void Delete() = 0;
    virtual void Dump() = 0;

    const std::string& Key() const { return entityKey; }

protected:
    virtual void SaveData(bool includeChildren) = 0;
    virtual void LoadData() = 0;

    void GenerateEntityKey(std::string_view parentKey, std::string_view key);
    const std::string& EntityKey() const { return entityKey; }

    std::string GetString(std::string_view key) const;
    int GetInt(std::string_view key) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::vector<std::string> GetStringArray(std::string_view key) const;
    std::set<std::string> GetStringHashSet(std::string_view key) const;

    void SaveParam(std::string_view key, std::string_view value);
    void SaveParam(std::string_view key, const char* value) { SaveParam(key, std::string_view(value)); }
    void SaveParam(std::string_view key, int value);
    void SaveParam(std::string_view key, float value);
    void SaveParam(std::string_view key, bool value);
    void SaveParam(std::string_view key, const std::vector<std::string>& value);
    void SaveParam(std::string_view key, const std::set<std::string>& value);
    void DeleteParam(std::string_view key);

private:
    std::string GetFullParamKey(std::string_view key) const;

    std::string entityKey;
};

}  // namespace App::SaveSystem
