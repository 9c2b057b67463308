#pragma once

namespace App {

// Something that frost can freeze for a while (humans, vehicles).
class IParalyzable {
public:
    virtual ~IParalyzable() = default;
    virtual void Paralyze(float duration) = 0;
};

}  // namespace App
