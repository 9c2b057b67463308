#pragma once

#include <map>
#include <string>

namespace Engine {

// A record of key-value pairs under a category ("gdpr" for consent) handed to an ad network.
class AdMetaData {
public:
    explicit AdMetaData(std::string category) : category(std::move(category)) {}

    const std::string& Category() const { return category; }
    void Set(const std::string& key, std::string value) { values[key] = std::move(value); }
    // Empty when the key was never set.
    std::string Get(const std::string& key) const {
        auto it = values.find(key);
        return it == values.end() ? std::string() : it->second;
    }
    const std::map<std::string, std::string>& Values() const { return values; }

private:
    std::string category;
    std::map<std::string, std::string> values;
};

}  // namespace Engine
