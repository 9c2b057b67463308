#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.h"

namespace Engine {

class Material;

// A part of the particle-effects kit that animates one property of a material over game time from the
// moment it is reset. Bind points it at a material (an effect's own copy); from then on every Update writes
// the property for the time since the last reset.
class ShaderFader : public Behaviour {
public:
    const std::string& PropertyName() const { return propertyName; }
    void SetPropertyName(std::string value) { propertyName = std::move(value); }
    const std::shared_ptr<Material>& BoundMaterial() const { return material; }
    float Elapsed() const { return elapsed; }

    // Back to the start: time 0, and the start value written when bound.
    void ResetFade();
    void Bind(std::shared_ptr<Material> target);

    void Update() override;

protected:
    explicit ShaderFader(std::string propertyName) : propertyName(std::move(propertyName)) {}
    // Called when a material is bound, before the first write.
    virtual void OnBind(Material& target) {}
    virtual void Write(Material& target, float seconds) const = 0;

private:
    void WriteNow();

    std::string propertyName;
    std::shared_ptr<Material> material;
    float elapsed = 0.0f;
};

}  // namespace Engine
