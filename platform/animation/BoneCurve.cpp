/*
 * Samples a bone's rotation and position keys at a given time. Both samplers return a neutral
 * offset when they have no keys; otherwise Find picks the surrounding keys and the fraction that
 * they blend by.
 */
#include "platform/animation/BoneCurve.h"

#include <algorithm>

namespace Engine {

namespace {

// The keys around a time and the fraction between them; both ends are the same key outside the range.
template <class Key>
struct Bracket {
    const Key* a;
    const Key* b;
    float f;
};

template <class Key>
Bracket<Key> Find(const std::vector<Key>& keys, float time) {
    // Needs at least one key, which the callers check first.
    if (time <= keys.front().time) return {&keys.front(), &keys.front(), 0.0f};
    if (time >= keys.back().time) return {&keys.back(), &keys.back(), 0.0f};
    // The time now lies strictly between the end keys, so the key found has one before it, and
    // strictly increasing times keep the divisor above zero.
    auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    const Key& b = *after;
    const Key& a = *(after - 1);
    return {&a, &b, (time - a.time) / (b.time - a.time)};
}

}  // namespace

BoneCurve::BoneCurve(HumanBodyBones bone, std::vector<RotationKey> rotation, std::vector<PositionKey> position)
    : bone(bone), rotation(std::move(rotation)), position(std::move(position)) {}

glm::quat BoneCurve::Rotation(float time) const {
    if (rotation.empty()) return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    auto k = Find(rotation, time);
    // Outside the range both pointers are the same key, whose rotation is returned as stored,
    // without a slerp.
    return k.a == k.b ? k.a->value : glm::slerp(k.a->value, k.b->value, k.f);
}

glm::vec3 BoneCurve::Position(float time) const {
    if (position.empty()) return glm::vec3(0.0f);
    auto k = Find(position, time);
    return glm::mix(k.a->value, k.b->value, k.f);
}

}  // namespace Engine
