#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The platform's persistent store of integers, floats and strings under string keys. Reads see every
// write at once; Commit makes the writes since the last commit durable in one step.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void DeleteAll() = 0;
    // Called by the engine at the end of every frame and at exit.
    virtual void Commit() = 0;
};

// The store of the running world.
KeyValueStore& Store();

}  // namespace Engine
