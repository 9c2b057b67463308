#pragma once

#include <memory>
#include <optional>

#include "foundation/quality/QualitySchemes.h"
#include "foundation/save/SaveEntities.h"
#include "platform/core/Component.h"

namespace App {

// Picks the traffic scheme of the saved graphics level once for the scene. The traffic and despawn
// services each ask once when they are made and keep their copy, so a change of the graphics level
// takes effect in the next scene.
class QualitySchemeManager : public Engine::Behaviour {
public:
    void OnCreate() override { Initialize(); }

    const QualityScheme& GetScheme();

    // The authored table, assigned in the scene.
    const std::shared_ptr<const QualitySchemes>& Schemes() const { return schemes; }
    void SetSchemes(std::shared_ptr<const QualitySchemes> value) { schemes = std::move(value); }

private:
    void Initialize();
    float SavedGraphicQuality() const;

    std::shared_ptr<const QualitySchemes> schemes;
    std::optional<QualityScheme> scheme;
    Engine::Ref<SaveSystem::SaveEntities> saveEntities;
    bool initialized = false;
};

}  // namespace App
