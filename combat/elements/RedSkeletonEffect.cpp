/*
 * Fades the flames, sparks and sound of a burned skeleton and later strips its overlay material.
 * OnEnable sets the starting values again, so a skeleton switched on anew burns from the
 * beginning, and Update lowers them each frame until the End flag is set and beyond, as long as
 * the flames are large enough.
 */
#include "combat/elements/RedSkeletonEffect.h"

#include "combat/elements/MeshSurfaceEffect.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/rendering/Renderer.h"

namespace App::Combat {

RedSkeletonEffect::RedSkeletonEffect() {
    Methods().Add("destroyEffects", &RedSkeletonEffect::DestroyEffects);
}

void RedSkeletonEffect::SetFire(Engine::ParticleSystem* flames, Engine::ParticleSystem* sparks) {
    Fire = {flames, sparks};
}

void RedSkeletonEffect::OnEnable() {
    if (!IsAcid && meshUpdater) {
        meshUpdater->SetEnabled(true);
        meshUpdater->SetMesh(EffectMesh.Get());
    }
    // Found before the acid exit, because DestroyEffects needs it and can also be called on an
    // acid skeleton.
    RendererMesh = EffectMesh ? EffectMesh->GetComponent<Engine::Renderer>() : nullptr;
    if (IsAcid) {
        End = true;
        return;
    }
    if (Fire[0]) {
        Fire[0]->Main().gravityModifier = -0.2f;
        Fire[0]->Main().startSize = 2.0f;
    }
    if (Fire[1]) Fire[1]->Main().startSize = 0.15f;
    End = false;
    Cas10 = OverlaySeconds;
    if (Audio) Audio->SetVolume(1.0f);
}

void RedSkeletonEffect::Update() {
    if (IsAcid) return;
    const float dt = Engine::Time::DeltaTime();
    // The flame size gates all the fading: at a multip of 1 it drops from 2.0 to 0.5 in six
    // seconds, taking the volume from 1.0 to about 0.04. The ten second overlay countdown below
    // ignores multip.
    if (Fire[0] && Fire[0]->Main().startSize > FlameSizeEnd) {
        auto& main = Fire[0]->Main();
        main.startSize -= 0.25f * multip * dt;
        if (Fire[1]) Fire[1]->Main().startSize -= 0.01f * multip * dt;
        if (Audio && Audio->Volume() > 0.0f) Audio->SetVolume(Audio->Volume() - 0.16f * multip * dt);
        if (main.gravityModifier < 0.0f) main.gravityModifier += 0.015f * multip * dt;
    }
    Cas10 -= dt;
    if (Cas10 <= 0.0f && !End) {
        DestroyEffects();
        if (meshUpdater) meshUpdater->SetEnabled(false);
        End = true;
    }
}

void RedSkeletonEffect::DestroyEffects() {
    if (!RendererMesh) return;
    auto materials = RendererMesh->SharedMaterials();
    if (materials.size() > 1) materials.resize(1);
    RendererMesh->SetSharedMaterials(std::move(materials));
}

}  // namespace App::Combat
