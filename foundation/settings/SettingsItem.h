#pragma once

#include <string>

#include "foundation/settings/SettingsFields.h"

namespace App {

// An entry of a catalogue. Ids are compared by plain (ordinal) string equality everywhere.
class SettingsItem {
public:
    virtual ~SettingsItem() = default;

    std::string id;
    bool isDisabled = false;

    const std::string& ID() const { return id; }
    bool IsDisabled() const { return isDisabled; }

protected:
    SettingsItem() = default;
    // "id" is required; "isDisabled" may be left out.
    void ReadItem(const SettingsFields::Node& node);
};

}  // namespace App
