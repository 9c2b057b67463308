#pragma once

#include <memory>
#include <vector>

#include "foundation/settings/SettingsAsset.h"
#include "platform/core/Component.h"

namespace App {

// The settings assets a scene carries (the dog catalogue among them).
class SettingsContainer : public Engine::Behaviour {
public:
    std::vector<std::shared_ptr<SettingsAsset>> settings;

    // The first asset of that type, or nothing.
    template <class T>
    std::shared_ptr<T> GetSettings() const {
        for (const auto& asset : settings) {
            if (auto typed = std::dynamic_pointer_cast<T>(asset)) return typed;
        }
        return nullptr;
    }
};

}  // namespace App
