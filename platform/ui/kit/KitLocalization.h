#pragma once

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "platform/core/Event.h"
#include "platform/core/WorldModule.h"

namespace Engine {

class World;

// The kit's localisation hook: the game installs the lookup of its text tables; kit users ask for a key's
// text. Without a lookup, or for a key the lookup does not know, the key itself is the text and a warning
// is logged once per key.
class KitLocalization final : public WorldModule {
public:
    using Lookup = std::function<std::optional<std::string>(std::string_view key)>;

    explicit KitLocalization(World&) {}
    static KitLocalization& Current();

    // Raises Changed, so that shown texts can be fetched again.
    void SetLookup(Lookup value);
    static std::string Get(std::string_view key);

    Event<> Changed;

private:
    std::string Translate(std::string_view key);

    Lookup lookup;
    std::set<std::string, std::less<>> warned;
};

}  // namespace Engine
