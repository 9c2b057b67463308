#pragma once

namespace App::Combat {

// Something on the character that holds it in place (the magic shield while it is up): the gun switch and the
// controls it silences wait until it lets go.
class IMovementBlocker {
public:
    virtual ~IMovementBlocker() = default;
    virtual bool IsMovementBlocked() const = 0;
};

}  // namespace App::Combat
