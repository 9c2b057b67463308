#pragma once

namespace App::Player {

// The exclusive action modules of the player (climb, rope, flight, glide, gun, fight, grenade): the mode
// handler asks them whether they run, and the controller starts and stops them.
class ICharacterModule {
public:
    virtual ~ICharacterModule() = default;
    virtual void Run() = 0;
    virtual bool Running() const = 0;
    virtual void Stop() = 0;
};

}  // namespace App::Player
