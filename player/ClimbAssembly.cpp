#include "player/ClimbAssembly.h"

#include <memory>

#include "foundation/classification/Layers.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/rendering/LineRenderer.h"
#include "player/ClimbController.h"
#include "player/ClimbRaycasts.h"
#include "player/HumanoidAssembly.h"
#include "player/RopeController.h"

namespace App::Player {

namespace {
// Everything but the character's own body and what never blocks a ray.
constexpr int ClimbRayMask = ~((1 << Layers::Player) | (1 << Layers::IgnoreRaycast) | (1 << Layers::UI));
constexpr float ClimbRayLength = 1.0f;
constexpr float HeadHeight = HumanoidBodyHeight - 0.1f;

Engine::Transform* MakePoint(Engine::GameObject& root, const char* name, glm::vec3 at, glm::vec3 euler = glm::vec3(0.0f)) {
    auto* point = Engine::GameObject::Create(name, &root.Transform());
    point->Transform().SetLocalPosition(at);
    point->Transform().SetLocalRotation(Engine::Mathf::Euler(euler));
    return &point->Transform();
}

// From the head, the chest and the hips straight ahead, and down from above the head just past the top edge.
void AddClimbRays(Engine::GameObject& root) {
    auto* rays = Engine::GameObject::Create("ClimbRaycasts", &root.Transform());
    auto* raycasts = rays->AddComponent<Climbing::ClimbRaycasts>();
    raycasts->fullMask = ClimbRayMask;
    raycasts->distance = ClimbRayLength;
    raycasts->headRaycast.transform = MakePoint(*rays, "HeadRay", {0.0f, HeadHeight, 0.0f});
    raycasts->topRaycast.transform = MakePoint(*rays, "TopRay", {0.0f, 1.3f, 0.0f});
    raycasts->bottomRaycast.transform = MakePoint(*rays, "BottomRay", {0.0f, 0.6f, 0.0f});
    raycasts->topEdgeRaycast.transform = MakePoint(*rays, "TopEdgeRay", {0.0f, HumanoidBodyHeight + 0.3f, 0.5f}, {90.0f, 0.0f, 0.0f});
}

std::shared_ptr<Rope::RopePullCurve> HumanPullCurve() {
    static const auto curve = [] {
        auto made = std::make_shared<Rope::RopePullCurve>();
        made->humanCurve = Engine::AnimationCurve({{0.0f, 1.2f}, {Rope::RopePullCurve::MaxCurveDistance, 3.0f}});
        return made;
    }();
    return curve;
}
}  // namespace

void AddClimbAndRope(Engine::GameObject& root) {
    // A metre up: the follow camera orbits this point on foot.
    Engine::Transform* bodyCenter = MakePoint(root, "BodyCenter", {0.0f, 1.0f, 0.0f});
    Engine::Transform* head = MakePoint(root, "HeadPosition", {0.0f, HeadHeight, 0.0f});

    auto* rope = root.AddComponent<RopeController>();
    rope->pullCurve = HumanPullCurve();
    rope->headPosition = head;
    rope->bodyCenter = bodyCenter;
    rope->ropeOuterPosition = MakePoint(root, "RopeHand", {0.3f, 1.4f, 0.3f});
    rope->ropeAudioSource = root.GetComponent<Engine::AudioSource>();
    for (const char* path : {"Audio/Swing1", "Audio/Swing2"})
        if (auto clip = Engine::AudioClip::Load(path)) rope->ropeClips.push_back(std::move(clip));
    auto* line = Engine::GameObject::Create("RopeLine", &root.Transform())->AddComponent<Engine::LineRenderer>();
    line->SetUseWorldSpace(true);
    line->SetPositionCount(2);
    line->SetEnabled(false);

    AddClimbRays(root);
    auto* climb = root.AddComponent<ClimbController>();
    climb->bodyCenter = bodyCenter;
    climb->frontRotationPoint = MakePoint(root, "ClimbFrontPivot", {0.0f, 1.0f, 0.3f});
    climb->backRotationPoint = MakePoint(root, "ClimbBackPivot", {0.0f, HeadHeight, 0.3f});
    // The stand-up starts from the body lying face down over the top edge, its up axis along the roof: about
    // this point, above the hips and a little behind them in that pose, the feet come up onto the roof.
    climb->standUpRotationPoint = MakePoint(root, "ClimbStandUpPivot", {0.0f, HumanoidBodyHeight / 2.0f, -0.6f});
    climb->colliderShrinkSpeed = 2.0f;
    climb->colliderStandUpSpeed = 1.0f;
}

}  // namespace App::Player
