#pragma once

#include "gui/AbstractPanel.h"

namespace Engine {
class Camera;
}

namespace App::GUI {

// The big map. While it is open the game runs at the pause's time scale, so the world stands still behind it.
class MapPanel : public AbstractPanel {
public:
    static constexpr float OpenTimeScale = 0.0001f;

    // The camera that looks down on the city for the big map.
    Engine::Ref<Engine::Camera> bigMapView;

    PanelType GetPanelType() const override { return PanelType::Map; }
    void OnEnable() override;
    void OnDisable() override;

    // Adds the value to the map camera's orthographic size; the callers keep the size within their limits.
    void ZoomMap(float value);
};

}  // namespace App::GUI
