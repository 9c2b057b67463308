#pragma once

#include <string_view>

#include "platform/animation/AnimatorHash.h"

namespace Engine {

// When an animator that no renderer shows still runs: always; everything but the pose (bones and IK);
// or not at all (time stands still).
enum class AnimatorCullingMode { AlwaysAnimate, CullUpdateTransforms, CullCompletely };

// Which clock an animator follows: the frame (after Update) or the physics step (before the physics).
enum class AnimatorUpdateMode { Normal, AnimatePhysics };

enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };

// A snapshot of one playing state of a layer.
struct AnimatorStateInfo {
    int fullPathHash = 0;
    int shortNameHash = 0;
    int tagHash = 0;
    float normalizedTime = 0.0f;  // whole part: completed passes
    float length = 0.0f;          // seconds of one pass at speed 1
    float speed = 0.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    // Matches the full path ("Base Layer.Grounded") or the short name ("Grounded").
    bool IsName(std::string_view name) const {
        int hash = AnimatorStringToHash(name);
        return hash == fullPathHash || hash == shortNameHash;
    }
    bool IsTag(std::string_view tag) const { return AnimatorStringToHash(tag) == tagHash; }
};

// The transition a layer is in, if any.
struct AnimatorTransitionInfo {
    float normalizedTime = 0.0f;  // progress of the blend, 0 to 1
    float duration = 0.0f;        // seconds
    bool anyState = false;        // started by an any-state transition
    bool userCrossFade = false;   // started by CrossFade rather than by the controller
};

}  // namespace Engine
