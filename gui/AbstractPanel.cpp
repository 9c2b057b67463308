/*
 * Fetches the shared GUI once, at creation, and searches the panel's own list, so an unfilled list
 * keeps nothing.
 */
#include "gui/AbstractPanel.h"

#include <algorithm>

#include "foundation/services/ServiceLocator.h"
#include "gui/SharedGui.h"

namespace App::GUI {

void AbstractPanel::OnCreate() { sharedGui = ServiceLocator::Get<SharedGui>(); }

bool AbstractPanel::KeepsSharedGui(SharedGuiType type) const {
    return std::find(sharedGuiTypes.begin(), sharedGuiTypes.end(), type) != sharedGuiTypes.end();
}

}  // namespace App::GUI
