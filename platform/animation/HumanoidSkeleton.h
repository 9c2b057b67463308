#pragma once

namespace Engine {

class Avatar;
class GameObject;

// Builds the bone objects an avatar describes under a character, for templates and tests: every object
// on a bone's path is created when missing, and each bone gets its rest position.
class HumanoidSkeleton {
public:
    static void Build(GameObject& root, const Avatar& avatar);
};

}  // namespace Engine
