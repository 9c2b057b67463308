/*
 * Answers text requests through one replaceable lookup and remembers which missing keys it has
 * already reported.
 */
#include "platform/ui/kit/KitLocalization.h"

#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace Engine {

KitLocalization& KitLocalization::Current() { return World::Current().Module<KitLocalization>(); }

void KitLocalization::SetLookup(Lookup value) {
    lookup = std::move(value);
    // A new lookup may lack other keys, so each missing key may be reported once more.
    warned.clear();
    Changed.Raise();
}

std::string KitLocalization::Get(std::string_view key) { return Current().Translate(key); }

std::string KitLocalization::Translate(std::string_view key) {
    if (lookup)
        if (auto text = lookup(key)) return *text;
    if (warned.insert(std::string(key)).second) Debug::LogWarning("Localization key not found: '{0}'", key);
    return std::string(key);
}

}  // namespace Engine
