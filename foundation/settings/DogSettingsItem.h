#pragma once

#include <memory>
#include <string>

#include "foundation/settings/SettingsItem.h"
#include "platform/core/Template.h"

namespace App {

// A dog of the dog catalogue. Values between the lowest and the highest level are the dogs' business.
class DogSettingsItem : public SettingsItem {
public:
    // Resource path of the dog's template, whose root carries the dog component. Resolved when asked for,
    // so that the catalogue may load before the content registers its templates.
    std::string prefab;
    int breedID = 0;
    int price = 0;
    float minHealth = 100.0f;
    float maxHealth = 1000.0f;
    float walkSpeed = 2.0f;
    float runSpeed = 6.0f;
    float minScale = 0.6f;
    float maxScale = 1.2f;
    float attackRange = 1.0f;
    float minDamage = 50.0f;
    float maxDamage = 100.0f;
    // The breed's text once fetched; a later change of language keeps it.
    mutable std::string breed;

    // Nothing, with an error naming the dog and the path, when no template is registered there.
    std::shared_ptr<Engine::Template> Prefab() const;
    const std::string& Breed() const;
    int Price() const { return price; }
    float MinHealth() const { return minHealth; }
    float MaxHealth() const { return maxHealth; }
    float WalkSpeed() const { return walkSpeed; }
    float RunSpeed() const { return runSpeed; }
    float AttackRange() const { return attackRange; }
    float MinScale() const { return minScale; }
    float MaxScale() const { return maxScale; }
    float MinDamage() const { return minDamage; }
    float MaxDamage() const { return maxDamage; }

    // Every field but "id" and "prefab" may be left out.
    void Read(const SettingsFields::Node& node);
};

}  // namespace App
