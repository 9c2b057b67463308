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
    // Listed already: it moves to the end.
    Remove(renderer);
    places.emplace(&renderer, renderers.size());
    renderers.emplace_back(&renderer);
}

void RenderingSystem::Remove(Renderer& renderer) {
    const auto listed = places.find(&renderer);
    if (listed == places.end()) return;
    const std::size_t place = listed->second;
    places.erase(listed);
    Unlist(place);
}

// Objects switched off and on every frame (a preview, a pooled humanoid) leave a hole rather than shift the
// thousands of renderers behind them; the list closes its holes once they are half of it.
void RenderingSystem::Unlist(std::size_t place) {
    renderers[place] = nullptr;
    if (++holes * 2 <= renderers.size()) return;
    std::erase_if(renderers, [](const Ref<Renderer>& r) { return !r; });
    places.clear();
    for (std::size_t i = 0; i < renderers.size(); ++i) places[renderers[i].Get()] = i;
    holes = 0;
}

void RenderingSystem::Add(Camera& camera) {
    Erase(cameras, camera);
    cameras.emplace_back(&camera);
}

void RenderingSystem::Remove(Camera& camera) { Erase(cameras, camera); }

std::vector<Camera*> RenderingSystem::Cameras() const { return Live(cameras); }

std::vector<Renderer*> RenderingSystem::Renderers() const { return Live(renderers); }

void RenderingSystem::EndOfFrame(float) {
    // Every camera's view is made once for the frame's hundreds of renderers. The lists keep their room from frame
    // to frame.
    views.clear();
    for (const Ref<Camera>& listed : cameras)
        if (Camera* camera = listed.Get()) views.push_back({camera->CullingMask(), camera->ViewFrustum()});
    auto seen = [&](const Renderer& renderer) {
        const Bounds bounds = renderer.Bounds();
        const int layer = renderer.GameObject().Layer();
        return std::any_of(views.begin(), views.end(), [&](const View& view) {
            return LayerMask::Contains(view.cullingMask, layer) && view.frustum.Intersects(bounds);
        });
    };
    // Notices may enable, disable or destroy renderers: decide first, then tell. Destroyed renderers stay in
    // memory until the frame ends, so each is checked for life rather than held through a handle.
    decisions.clear();
    for (const Ref<Renderer>& listed : renderers)
        if (Renderer* renderer = listed.Get()) decisions.push_back({renderer, seen(*renderer)});
    // Most renderers keep their state from one frame to the next: only a change needs the life check.
    for (const auto& [renderer, visible] : decisions)
        if (renderer->IsVisible() != visible && renderer->IsActiveAndEnabled()) renderer->SetVisible(visible);
}

}  // namespace Engine
