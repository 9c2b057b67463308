#pragma once

#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace App {

// Switches a character's visible parts and components off while it is far from the player, checked on a
// fixed grid of game time rather than every frame. A vehicle driver calls ResetStats on its own character
// when it stops driving.
class hideDistance : public Engine::Behaviour {
public:
    static constexpr const char* QualityKey = "Quality";

    // Metres; replaced when created by the distance of the stored "Quality".
    int maxDistance = 50;
    // Seconds between two checks.
    int interval = 2;

    // The culling distance of a stored "Quality" value; any other value keeps the current one.
    static int DistanceForQuality(int quality, int current);

    bool Visible() const { return visible; }
    bool Stopped() const { return stop; }
    float PlayerDistance() const { return playerDistance; }
    float NextTime() const { return nextTime; }
    int OptimalNum() const { return optimalNum; }

    // Shows the character again and stops the checks until the component is enabled again.
    void ResetStats();

    void OnCreate() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    void Check();
    void Hide();
    void RestoreComponents();
    // Returns true when the pass went through every child without meeting a rigid body.
    bool SetChildrenActive(bool active);

    Engine::Ref<Engine::Transform> player;
    float nextTime = 0.0f;
    float playerDistance = 0.0f;
    bool stop = true;
    std::vector<Engine::Ref<Engine::Behaviour>> comps;
    std::vector<Engine::Ref<Engine::Transform>> childs;
    int optimalNum = 0;
    std::vector<std::pair<Engine::Ref<Engine::Behaviour>, bool>> componentsEnabled;
    bool visible = true;
};

}  // namespace App
