#pragma once

#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace Engine {

// The typed values of a key-value store, shared by the in-memory and the file-backed store. A key holds
// one value of one type: setting another type under it replaces the old value, and reading a key as a
// type it does not hold gives the caller's default.
class KeyValueTable {
public:
    using Value = std::variant<int, float, std::string>;
    using Entries = std::map<std::string, Value, std::less<>>;

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    const Value* FindValue(std::string_view key) const;
    bool Contains(std::string_view key) const { return entries.find(key) != entries.end(); }
    void Set(std::string_view key, Value value);
    // True when the key was there.
    bool Erase(std::string_view key);
    void Clear() { entries.clear(); }
    const Entries& All() const { return entries; }

private:
    template <class T>
    const T* Find(std::string_view key) const {
        const Value* value = FindValue(key);
        return value ? std::get_if<T>(value) : nullptr;
    }

    Entries entries;
};

}  // namespace Engine
