#include "platform/animation/HumanPose.h"

#include <algorithm>

#include "platform/animation/AnimationClip.h"

namespace Engine {

namespace {

const glm::quat identity(1.0f, 0.0f, 0.0f, 0.0f);

// The reflection of a rotation across the body's middle (the YZ plane): turns about X stay, turns about Y
// and Z reverse.
glm::quat Mirror(const glm::quat& q) { return glm::quat(q.w, q.x, -q.y, -q.z); }

}  // namespace

void HumanPose::Clear() { bones.fill(Bone{identity, glm::vec3(0.0f), 0.0f, 0.0f}); }

void HumanPose::AddClip(const AnimationClip& clip, float time, float weight, bool mirrored) {
    if (weight <= 0.0f) return;
    for (const BoneCurve& curve : clip.BoneCurves()) {
        Bone& b = bones[static_cast<int>(mirrored ? MirroredBone(curve.Bone()) : curve.Bone())];
        // A running weighted mean: each clip moves the blend toward itself by its share of the weight so far,
        // which for two clips is exactly the slerp between them.
        if (curve.AnimatesRotation()) {
            glm::quat q = curve.Rotation(time);
            if (mirrored) q = Mirror(q);
            b.rotationWeight += weight;
            b.rotation = glm::slerp(b.rotation, q, weight / b.rotationWeight);
        }
        if (curve.AnimatesPosition()) {
            glm::vec3 p = curve.Position(time);
            if (mirrored) p.x = -p.x;
            b.positionWeight += weight;
            b.position = glm::mix(b.position, p, weight / b.positionWeight);
        }
    }
}

void HumanPose::Apply(const HumanPose& layer, float weight, AnimatorLayerBlending blending) {
    if (weight <= 0.0f) return;
    for (int i = 0; i < HumanBodyBoneCount; ++i) {
        const Bone& from = layer.bones[i];
        Bone& to = bones[i];
        float r = weight * std::min(from.rotationWeight, 1.0f);
        float p = weight * std::min(from.positionWeight, 1.0f);
        if (blending == AnimatorLayerBlending::Additive) {
            if (r > 0.0f) to.rotation = to.rotation * glm::slerp(identity, from.rotation, r);
            to.position += from.position * p;
        } else {
            if (r > 0.0f) to.rotation = glm::slerp(to.rotation, from.rotation, r);
            to.position = glm::mix(to.position, from.position, p);
        }
        to.rotationWeight = std::max(to.rotationWeight, r);
        to.positionWeight = std::max(to.positionWeight, p);
    }
}

}  // namespace Engine
