/*
 * Slows game time while the big map is enabled, restores full speed when it is disabled, and
 * resizes the map camera's view on request.
 */
#include "gui/MapPanel.h"

#include "platform/core/Debug.h"
#include "platform/core/Time.h"
#include "platform/rendering/Camera.h"

namespace App::GUI {

void MapPanel::OnEnable() { Engine::Time::SetTimeScale(OpenTimeScale); }

void MapPanel::OnDisable() { Engine::Time::SetTimeScale(1.0f); }

void MapPanel::ZoomMap(float value) {
    Engine::Camera* view = bigMapView.Get();
    if (!view) {
        Engine::Debug::LogError("The big map has no camera to zoom.");
        return;
    }
    // Relative and not clamped here: a size of 100 and a value of -10 give 90, a closer view.
    view->SetOrthographicSize(view->OrthographicSize() + value);
}

}  // namespace App::GUI
