#include "platform/rendering/RenderingSystem.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Tags.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Renderer.h"

namespace Engine {

namespace {

template <class T>
std::vector<T*> Live(const std::vector<Ref<T>>& refs) {
    std::vector<T*> result;
    for (const auto& r : refs)
        if (r) result.push_back(r.Get());
    return result;
}

template <class T>
void Erase(std::vector<Ref<T>>& refs, T& item) {
    std::erase_if(refs, [&](const Ref<T>& r) { return !r || r.Get() == &item; });
}

}  // namespace

RenderingSystem::RenderingSystem(World&) {}

void RenderingSystem::Add(Renderer& renderer) {
    Erase(renderers, renderer);
    renderers.emplace_back(&renderer);
}

void RenderingSystem::Remove(Renderer& renderer) { Erase(renderers, renderer); }

void RenderingSystem::Add(Camera& camera) {
    Erase(cameras, camera);
    cameras.emplace_back(&camera);
}

void RenderingSystem::Remove(Camera& camera) { Erase(cameras, camera); }

std::vector<Camera*> RenderingSystem::Cameras() const { return Live(cameras); }

std::vector<Renderer*> RenderingSystem::Renderers() const { return Live(renderers); }

bool RenderingSystem::SeenByAnyCamera(const Renderer& renderer) const {
    Bounds bounds = renderer.Bounds();
    int layer = renderer.GameObject().Layer();
    return std::any_of(cameras.begin(), cameras.end(), [&](const Ref<Camera>& camera) {
        return camera && LayerMask::Contains(camera->CullingMask(), layer) && camera->SeesBounds(bounds);
    });
}

void RenderingSystem::EndOfFrame(float) {
    // Notices may enable, disable or destroy renderers: decide first, then tell, through handles.
    std::vector<std::pair<Ref<Renderer>, bool>> decisions;
    for (Renderer* r : Renderers()) decisions.emplace_back(r, SeenByAnyCamera(*r));
    for (auto& [renderer, seen] : decisions)
        if (renderer && renderer->IsActiveAndEnabled()) renderer->SetVisible(seen);
}

}  // namespace Engine
