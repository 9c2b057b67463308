#pragma once

#include <limits>
#include <memory>

#include <glm/glm.hpp>

#include "ai/AbstractAIScript.h"
#include "ai/perception/AIScannerZonesScriptableObject.h"
#include "foundation/classification/Layers.h"
#include "foundation/helpers/DurationTimer.h"

namespace Engine {
class GameObject;
}
namespace App::Player {
class PlayerModel;
}

namespace App::AI {

class ITargetManager;

// An NPC's perception of the player: whether it keeps track of him, and, when its owner asks, whether it has
// a clear line of fire at its target. It looks once per interval, not every frame, and only while its owner
// enables it, so a crowd of NPCs costs a check per NPC every 0.8 s at most. A track is a time window: hearing
// the player's gun opens it for a few seconds through walls; seeing him in a sight band (with the band's view
// cone and line test) opens or renews it for the band's time.
class AIScanner : public AbstractAIScript {
public:
    // Game time of the player's last shot or laser-eye beam; written by the player's weapons. Before the first
    // one it lies far in the past: a fresh game has had no shot to hear.
    static inline float LastNoiseTime = std::numeric_limits<float>::lowest();
    static constexpr float HearingDuration = 4.0f;
    static constexpr float NoiseMemory = 2.0f;
    // Layers "Default", "Impact", "Player", "Enemy", "Climbable" and "Ground".
    static constexpr int LineMask = (1 << Layers::Default) | (1 << Layers::Impact) | (1 << Layers::Player) |
                                    (1 << Layers::Enemy) | (1 << Layers::Climbable) | (1 << Layers::Ground);

    float interval = 0.8f;
    float maxAngle = 30.0f;
    float hearDistance = 25.0f;
    std::shared_ptr<const AIScannerZonesScriptableObject> zones;
    // Optional fixed origin of the line test (a police car's roof).
    Engine::Ref<Engine::Transform> raycastOrigin;

    // Eye height above the root.
    static glm::vec3 RaycastOffset() { return {0.0f, 1.6f, 0.0f}; }

    void OnCreate() override;
    void Start() override;
    void Update() override;

    bool HasTrackToPlayer() const { return hasTrackToPlayer; }
    float TrackedUntil() const { return trackedUntil; }
    bool TrackShootable() const { return trackShootable; }
    // Clearing it also clears Shootable, so a stale clear line is never read.
    void SetTrackShootable(bool value);
    bool Shootable() const { return shootable; }

    // Takes over the other scanner's track when it lasts longer than this one's.
    void UpdateByOtherScanner(const AIScanner& other);
    // The target manager's target, else the player's object.
    Engine::GameObject* GetTarget();
    // The player lies within maxAngle of the root's forward direction (height counts).
    bool CheckAngle();
    // The line test toward the target: true when the first thing on the line is the player, a dog or any
    // vehicle; vehicleHit tells that it was the vehicle the player sits in. The distance is not used.
    bool Hit(float distance, bool& vehicleHit);

private:
    void Check();
    void Track(float duration);
    bool Hears(float targetDistance) const;
    // Whether the band lets a track start or be renewed; sets needsLine when it wants the line test.
    bool ZoneAllows(const AIScannerZone& zone, bool& needsLine);
    Engine::Transform* PlayerTransform() const;
    bool PlayerInVehicle() const;

    bool hasTrackToPlayer = false;
    float trackedUntil = -1.0f;
    bool trackShootable = false;
    bool shootable = false;
    Player::PlayerModel* player = nullptr;
    Engine::Ref<ITargetManager> targetManager;
    DurationTimer checkTimer;
};

}  // namespace App::AI
