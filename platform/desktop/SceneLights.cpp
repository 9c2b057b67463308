/*
 * Rebuilds the frame's light list in Gather, which sorts the candidates, cuts them to MaxLights
 * and then picks the key light's index from what is left. IndexOf and Reaching read that result,
 * so they answer for the latest Gather. Entries point at lights they do not own.
 */
#include "platform/desktop/SceneLights.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/rendering/Camera.h"

namespace Engine {

namespace {

// The box a point or spot light can light at all; a spot's cone lies inside its range's sphere.
Bounds ReachOf(const SceneLights::Entry& entry) { return {entry.position, glm::vec3(entry.range)}; }

}  // namespace

void SceneLights::Gather(const Camera& camera, const Light* sun) {
    lights.clear();
    anyEnabled = false;
    const glm::vec3 eye = camera.Transform().Position();
    std::vector<std::pair<float, Entry>> candidates;
    for (const Light* light : FindObjectsOfType<Light>()) {
        if (!light->IsEnabled()) continue;
        anyEnabled = true;
        // The range's floor of 0.001 keeps the shader from dividing by zero. The spot angle spans
        // the whole cone, so 60 degrees gives cos 30, about 0.866.
        const Entry entry{light,
                          light->Type(),
                          light->Transform().Position(),
                          light->Transform().Forward(),
                          glm::vec3(light->Color()) * light->Intensity(),
                          std::max(light->Range(), 1e-3f),
                          std::cos(glm::radians(light->SpotAngle() * 0.5f))};
        if (entry.type == LightType::Directional) {
            // A squared distance is never below 0, so -1 sorts ahead of the nearest lamp.
            candidates.emplace_back(-1.0f, entry);
        } else if (camera.SeesBounds(ReachOf(entry))) {
            const glm::vec3 offset = entry.position - eye;
            candidates.emplace_back(glm::dot(offset, offset), entry);
        }
    }
    // Stable, so that directional lights (all at -1) keep the world's order and the sun its place among them.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [order, entry] : candidates) {
        if (lights.size() == static_cast<std::size_t>(MaxLights)) break;
        lights.push_back(entry);
    }
    key = IndexOf(sun);
    // Directional lights sort first, so when the front entry is not one, the list has none.
    if (key < 0 && !lights.empty() && lights.front().type == LightType::Directional) key = 0;
}

int SceneLights::IndexOf(const Light* light) const {
    if (!light) return -1;
    for (std::size_t i = 0; i < lights.size(); ++i)
        if (lights[i].light == light) return static_cast<int>(i);
    return -1;
}

// The count cannot pass the array's end, as Gather keeps at most MaxLights lights.
SceneLights::Reach SceneLights::Reaching(const Bounds& box) const {
    Reach reach;
    for (std::size_t i = 0; i < lights.size(); ++i)
        if (static_cast<int>(i) != key && (lights[i].type == LightType::Directional || ReachOf(lights[i]).Intersects(box)))
            reach.indices[static_cast<std::size_t>(reach.count++)] = static_cast<int>(i);
    return reach;
}

}  // namespace Engine
