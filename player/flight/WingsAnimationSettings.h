#pragma once

namespace App::Player {

// Times one flap-and-glide cycle of the wings in one flight direction: flaps of animationDuration, each
// with a window in which the flight module may push, and after a drawn while of flapping a glide of a drawn
// length, after which the flapping starts over with new draws. All times are game time.
struct WingsAnimationSettings {
    float animationDuration = 1.0f;
    float animationStartForce = 0.5f;
    float animationEndForce = 1.0f;
    float moveForce = 1000.0f;
    float startGlideTimeMin = 5.0f;
    float startGlideTimeMax = 8.0f;
    float glideDelayMin = 1.0f;
    float glideDelayMax = 3.0f;

    float glideDelay = 0.0f;
    float startGlideTime = 0.0f;
    float startGlide = 0.0f;
    bool gliding = false;
    float startTime = 0.0f;
    bool running = false;

    void Begin();
    void End();
    bool Running() const { return running; }
    // Inside the force window of the current flap.
    bool CanAddForce() const;
    // Whether the cycle glides now. Asking moves the cycle on: a glide that has lasted its drawn length starts
    // the flapping again, and flapping that has lasted its drawn length starts the glide.
    bool Glide();
};

}  // namespace App::Player
