/*
 * Builds the grenade, the molotov and the sticky rocket as templates made in code, with the blast,
 * burn mark and rocket preview that go with them. One table ties a gun type to its builder, mesh,
 * size and colour, and it feeds the template lookup, the catalogue and the models on the player,
 * so the three agree. The sticky rocket stands outside that table and reaches the player through
 * its own controller. Templates are kept in function statics and shared after first use. The
 * starter grant works on the save instead, adding ammo once and remembering it by a key in the
 * store.
 */
#include "game/templates/ThrowableTemplates.h"

#include <map>
#include <string>
#include <string_view>

#include "ai/Poolable.h"
#include "ai/Resetor.h"
#include "combat/elements/DecalInstanced.h"
#include "combat/guns/Damage.h"
#include "combat/guns/Explosion.h"
#include "combat/throwables/GrenadeMesh.h"
#include "combat/throwables/GrenadeThrowController.h"
#include "combat/throwables/MolotovExplosion.h"
#include "combat/throwables/MolotovSoundBreak.h"
#include "combat/throwables/StickyRocket.h"
#include "combat/throwables/StickyRocketController.h"
#include "foundation/catalogues/GunPrefabsScriptableObject.h"
#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "game/templates/EffectTemplates.h"
#include "game/templates/Graybox.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/store/KeyValueStore.h"

namespace App::Content {

namespace {
// A throw's push lasts one physics step: with these the throwables leave the hand at about 15 m/s, and a molotov
// landing from a throw bursts on impact while one dropped from the hand waits for its fuse.
constexpr float ThrowForce = 750.0f;
// The throw speed rests on this mass too: 750 of force on 1 kg over a 0.02 s step gives 15 m/s,
// and doubling the mass would halve it.
constexpr float ThrowableMass = 1.0f;
// Metres. The collider uses it as it is, while the grenade's visible sphere takes twice this, 0.2,
// as its size across.
constexpr float ThrowableRadius = 0.1f;

constexpr glm::vec4 GrenadeGreen{0.2f, 0.3f, 0.15f, 1.0f};
constexpr glm::vec4 BottleGreen{0.25f, 0.55f, 0.3f, 1.0f};
constexpr glm::vec4 RocketRed{0.75f, 0.15f, 0.1f, 1.0f};
constexpr glm::vec4 BurnMark{0.08f, 0.07f, 0.06f, 1.0f};

constexpr ParticleLook BlastFlash{{1.0f, 0.7f, 0.2f, 0.9f}, 1.2f, 0.5f, 8.0f, 200.0f, 90.0f, true};
constexpr ParticleLook MolotovFlames{{1.0f, 0.5f, 0.1f, 0.8f}, 1.0f, 1.0f, 1.5f, 60.0f, 35.0f, true};
constexpr ParticleLook RocketExhaust{{1.0f, 0.85f, 0.5f, 0.9f}, 0.15f, 0.3f, 4.0f, 80.0f, 10.0f, false};

// The blast stays long enough for its flash and its sound.
constexpr float BlastLifetime = 3.0f;
// A burst molotov goes back to its pool once its fire has died down; the mark it left fades later.
constexpr float MolotovLifetime = 15.0f;
constexpr float BurnMarkLifetime = 30.0f;

// What sets one explosive apart from another. The molotov has no such record, since it bursts
// through its own component and not through a fuse set here.
struct PayloadData {
    int damage;
    float radius;
    float force;
    float fuseSeconds;
};
constexpr PayloadData GrenadePayload{150, 6.0f, 800.0f, 3.0f};
constexpr PayloadData RocketPayload{120, 4.0f, 600.0f, 2.0f};

std::shared_ptr<Engine::Template> MakeBlast() {
    return std::make_shared<Engine::Template>("Blast", [](Engine::GameObject& root) {
        AddParticles(root.Transform(), "Flash", BlastFlash);
        // The blast starts with the grenade's radius and force, 6 and 800, although the rocket's
        // payload uses this template as well and carries 4 and 600 of its own.
        auto* blast = root.AddComponent<Combat::Explosion>();
        blast->SetRadius(GrenadePayload.radius);
        blast->SetForce(GrenadePayload.force);
        // If the clip does not load, the blast is built without sounds and still flashes.
        if (auto sound = Engine::AudioClip::Load("Audio/CarCrash")) blast->SetSounds({sound});
        // The removal is scheduled while the blast is being built, so whoever spawns one need not
        // clean it up.
        Engine::World::Current().Destroy(&root, BlastLifetime);
    });
}

const std::shared_ptr<Engine::Template>& BlastTemplate() {
    static const auto blast = MakeBlast();
    return blast;
}

// Blows up on its own after its fuse, whatever it touches meanwhile.
void AddPayload(Engine::GameObject& root, const PayloadData& data) {
    auto* payload = root.AddComponent<Combat::Damage>();
    payload->SetDamage(data.damage);
    payload->SetExplosive(true);
    payload->SetExplosionRadius(data.radius);
    payload->SetExplosionForce(data.force);
    payload->SetHitedActive(false);
    payload->SetTimeActive(data.fuseSeconds);
    payload->SetEffect(BlastTemplate());
}

// The body and collider shared by the grenade and the molotov. Both need the same mass, because
// the player's single throw force is tuned to it.
void AddThrownBody(Engine::GameObject& root) {
    auto* body = root.AddComponent<Engine::Rigidbody>();
    body->SetMass(ThrowableMass);
    root.AddComponent<Engine::SphereCollider>()->SetRadius(ThrowableRadius);
}

void BuildGrenade(Engine::GameObject& root) {
    AddThrownBody(root);
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Sphere(), glm::vec3(2.0f * ThrowableRadius), glm::vec3(0.0f),
                     GrenadeGreen);
    AddPayload(root, GrenadePayload);
}

std::shared_ptr<Engine::Template> MakeBurnMark() {
    return std::make_shared<Engine::Template>("BurnMark", [](Engine::GameObject& root) {
        // A slab 2.5 by 2.5 and only 0.02 deep along its own z, so whatever places the mark has to
        // turn z along the ground's normal for it to lie flat.
        AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {2.5f, 2.5f, 0.02f}, glm::vec3(0.0f), BurnMark);
        Engine::World::Current().Destroy(&root, BurnMarkLifetime);
    });
}

// The bottle while it flies; once it bursts, its fire marks the ground and dies down.
void BuildMolotov(Engine::GameObject& root) {
    // Static, so that all molotovs leave marks from one template instead of making a new one for
    // each bottle.
    static const auto burnMark = MakeBurnMark();
    AddThrownBody(root);
    auto* bottle = Engine::GameObject::Create("Bottle", &root.Transform());
    AddGrayboxVisual(*bottle, Engine::PrimitiveMeshes::Cylinder(), {0.12f, 0.3f, 0.12f}, glm::vec3(0.0f), BottleGreen);

    auto* fire = Engine::GameObject::Create("Fire", &root.Transform());
    Engine::ParticleSystem& flames = AddParticles(fire->Transform(), "Flames", MolotovFlames);
    // One source serves both the decal component and the breaking sound below. It must not play on
    // awake, or switching the fire on would start it by itself.
    auto* audio = fire->AddComponent<Engine::AudioSource>();
    audio->SetPlayOnAwake(false);
    audio->SetSpatialBlend(1.0f);
    auto* decal = fire->AddComponent<Combat::DecalInstanced>();
    decal->SetDecalPrefab(burnMark);
    decal->SetFire(&flames);
    decal->SetExlosion(&flames.Transform());
    decal->SetAudio(audio);
    fire->AddComponent<Combat::MolotovSoundBreak>()->audioSource = audio;
    // The fire is fully wired first and then switched off, so that a flying molotov shows only its
    // bottle.
    fire->SetActive(false);

    // Holds both halves, the whole bottle and the fire, which are siblings under the root so that
    // either can be shown without the other.
    auto* molotov = root.AddComponent<Combat::MolotovExplosion>();
    molotov->unbreakedObject = bottle;
    molotov->explosionObject = fire;
    root.AddComponent<AI::Resetor>();
    root.AddComponent<AI::Poolable>()->UpdatePushTime(MolotovLifetime);
}

// Unlike the thrown pair, the rocket gets no rigidbody or collider here; its payload is the
// grenade's kind, with a 2 s fuse.
void BuildStickyRocket(Engine::GameObject& root) {
    root.AddComponent<Combat::StickyRocket>();
    AddPayload(root, RocketPayload);
    root.AddComponent<Engine::AudioSource>()->SetPlayOnAwake(false);
    // The exhaust leaves backwards, along the thrust.
    Engine::ParticleSystem& exhaust = AddParticles(root.Transform(), "Exhaust", RocketExhaust);
    exhaust.Transform().SetLocalRotation(glm::quat(0.0f, 0.0f, 1.0f, 0.0f));
    // The box is 0.3 long and centred at z -0.15, so it reaches from -0.3 to 0 and the root's
    // origin sits at its front end.
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.08f, 0.08f, 0.3f}, {0.0f, 0.0f, -0.15f}, RocketRed);
}

// Same length and offset as the real rocket, so both line up on the same origin; only the alpha of
// 0.4 and a slightly thicker box tell them apart.
void BuildRocketPreview(Engine::GameObject& root) {
    AddGrayboxVisual(root, Engine::PrimitiveMeshes::Box(), {0.1f, 0.1f, 0.3f}, {0.0f, 0.0f, -0.15f},
                     {RocketRed.x, RocketRed.y, RocketRed.z, 0.4f});
}

// The mesh is held as a function, not as a made mesh, so that filling the table at program start
// creates no meshes.
struct ThrowableLook {
    GunType gunType;
    void (*build)(Engine::GameObject&);
    std::shared_ptr<Engine::Mesh> (*mesh)();
    glm::vec3 handSize;
    glm::vec4 colour;
};

// The molotov's size repeats the one in BuildMolotov; change both together, or the bottle changes
// size as it leaves the hand.
const ThrowableLook Throwables[] = {
    {GunType::Grenade, BuildGrenade, Engine::PrimitiveMeshes::Sphere, glm::vec3(2.0f * ThrowableRadius), GrenadeGreen},
    {GunType::Molotov, BuildMolotov, Engine::PrimitiveMeshes::Cylinder, {0.12f, 0.3f, 0.12f}, BottleGreen},
};

// Stored with the player's data: under another name the check would miss earlier grants and hand
// the stock out again.
constexpr std::string_view StarterStockKey = "StarterThrowablesGranted";
struct StarterCount {
    GunType gunType;
    int count;
};
constexpr StarterCount StarterStock[] = {{GunType::Grenade, 5}, {GunType::Molotov, 5}, {GunType::StickyRocket, 5}};

// Null for a gun type without a row, the sticky rocket among them, so callers test the result.
const ThrowableLook* LookOf(GunType gunType) {
    for (const ThrowableLook& look : Throwables)
        if (look.gunType == gunType) return &look;
    return nullptr;
}
}  // namespace

// Made on first use and kept, since a template's identity is its address.
const std::shared_ptr<Engine::Template>& ThrowableTemplate(GunType gunType) {
    static std::map<GunType, std::shared_ptr<Engine::Template>> made;
    // Looking up an unknown type leaves an empty entry, and the caller gets a null template. The
    // returned reference stays good as the map grows, because std::map does not move its elements.
    std::shared_ptr<Engine::Template>& entry = made[gunType];
    if (const ThrowableLook* look = LookOf(gunType); look && !entry)
        entry = std::make_shared<Engine::Template>(std::string(ToString(gunType)), look->build);
    return entry;
}

const std::shared_ptr<Engine::Template>& StickyRocketTemplate() {
    static const auto rocket = std::make_shared<Engine::Template>("StickyRocket", BuildStickyRocket);
    return rocket;
}

void StockThrowableCatalogue(GunPrefabsScriptableObject& catalogue) {
    // A catalogue that already has entries is left as it is, which also makes a second call
    // harmless.
    if (!catalogue.grenadePrefabs.empty()) return;
    for (const ThrowableLook& look : Throwables)
        catalogue.grenadePrefabs.push_back({look.gunType, ThrowableTemplate(look.gunType)});
}

void GrantStarterThrowables() {
    Engine::KeyValueStore& store = Engine::Store();
    auto* saves = ServiceLocator::Get<SaveSystem::SaveEntities>();
    // Without the save service nothing is marked as granted, so a later call can still hand out
    // the stock.
    if (!saves || store.HasKey(StarterStockKey)) return;
    for (const StarterCount& starter : StarterStock)
        if (SaveSystem::GunSaveEntity* gunSave = saves->PlayerSave().GetGunSave(starter.gunType)) {
            // Added to what the player holds: 3 grenades become 8.
            gunSave->ammo += starter.count;
            gunSave->Save(true);
        }
    // Written after the loop, and also when a gun type had no save entry and was passed over; that
    // type is not tried again.
    store.SetInt(StarterStockKey, 1);
}

// Call once for each player: nothing here looks for earlier work, so a repeat would add second
// visuals and a second rocket controller.
void FitPlayerThrowables(Engine::GameObject& player) {
    for (Combat::GrenadeMesh* model : player.GetComponentsInChildren<Combat::GrenadeMesh>(true))
        if (const ThrowableLook* look = LookOf(model->grenadeType))
            AddGrayboxVisual(model->GameObject(), look->mesh(), look->handSize, glm::vec3(0.0f), look->colour);
    if (auto* thrower = player.GetComponent<Combat::GrenadeThrowController>()) thrower->throwForce = ThrowForce;
    static const auto preview = std::make_shared<Engine::Template>("StickyRocketPreview", BuildRocketPreview);
    auto* rockets = player.AddComponent<Combat::StickyRocketController>();
    rockets->stickyRocketPrefab = StickyRocketTemplate();
    rockets->previewPrefab = preview;
}

}  // namespace App::Content
