/*
 * Copies the scene's list into the base's list at creation, and switches the listed items on at
 * each enabling. Unlisted items are left as they are, and types without an object are skipped.
 */
#include "gui/BasicPanel.h"

#include <algorithm>

#include "gui/SharedGui.h"
#include "platform/core/GameObject.h"

namespace App::GUI {

void BasicPanel::OnCreate() {
    AbstractPanel::OnCreate();
    sharedGuiTypes = visibleSharedGuiTypes;
}

void BasicPanel::OnEnable() {
    const SharedGui* shared = sharedGui.Get();
    if (!shared) return;
    for (SharedGuiType type : SharedGui::AllTypes()) {
        Engine::GameObject* item = shared->GetGuiObject(type);
        if (item && std::find(visibleSharedGuiTypes.begin(), visibleSharedGuiTypes.end(), type) !=
                        visibleSharedGuiTypes.end())
            item->SetActive(true);
    }
}

}  // namespace App::GUI
