#pragma once

#include <string>

#include "foundation/settings/SettingsItem.h"

namespace App {

// A vehicle of the vehicle catalogue: the resource paths of its template with and without body deformation
// (the second may be empty); the template catalogue chooses between them.
class VehicleSettingsItem : public SettingsItem {
public:
    std::string deformablePrefab;
    std::string nonDeformablePrefab;

    const std::string& DeformablePrefab() const { return deformablePrefab; }
    const std::string& NonDeformablePrefab() const { return nonDeformablePrefab; }

    // "nonDeformablePrefab" may be left out.
    void Read(const SettingsFields::Node& node);
};

}  // namespace App
