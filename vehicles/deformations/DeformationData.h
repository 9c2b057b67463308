#pragma once

#include "platform/core/Component.h"

namespace Engine {
class Collider;
class MeshDeformation;
}  // namespace Engine

namespace App::Vehicles::Deformations {

// One deformable piece as the damage evaluation weighs it: its share of the vehicle is the volume of its
// collider's world bounds, measured once when the record is made.
class DeformationData {
public:
    explicit DeformationData(Engine::MeshDeformation& component);

    int Uid() const { return uid; }
    void SetUid(int value) { uid = value; }
    Engine::Collider* Collider() const { return collider.Get(); }
    void SetCollider(Engine::Collider* value) { collider = value; }
    Engine::MeshDeformation* Component() const { return component.Get(); }
    void SetComponent(Engine::MeshDeformation* value) { component = value; }
    float ColliderVolume() const { return colliderVolume; }
    void SetColliderVolume(float value) { colliderVolume = value; }
    // The collider has no world bounds until it is in the physics world, which a child piece joins only after
    // the vehicle root was created; the owner measures again once the whole vehicle is there.
    void MeasureColliderVolume();

private:
    int uid = 0;
    Engine::Ref<Engine::Collider> collider;
    Engine::Ref<Engine::MeshDeformation> component;
    float colliderVolume = 0.0f;
};

}  // namespace App::Vehicles::Deformations
