/*
 * Runs the clock of a flap-and-glide cycle: Begin draws new lengths and starts it, End resets it,
 * and the two queries compare game time with the stored starts.
 */
#include "player/flight/WingsAnimationSettings.h"

#include <cmath>

#include "platform/core/Random.h"
#include "platform/core/Time.h"

namespace App::Player {

void WingsAnimationSettings::Begin() {
    glideDelay = Engine::Random::Range(glideDelayMin, glideDelayMax);
    startGlideTime = Engine::Random::Range(startGlideTimeMin, startGlideTimeMax);
    startTime = Engine::Time::GameTime();
    running = true;
}

void WingsAnimationSettings::End() {
    gliding = false;
    startGlide = 0.0f;
    running = false;
    startTime = 0.0f;
}

bool WingsAnimationSettings::CanAddForce() const {
    // The remainder places the time inside the current flap: 2.7 seconds after the start, with
    // flaps of 1 second, gives 0.7, inside a window from 0.5 to 1.
    const float intoFlap = std::fmod(Engine::Time::GameTime() - startTime, animationDuration);
    return intoFlap >= animationStartForce && intoFlap < animationEndForce;
}

bool WingsAnimationSettings::Glide() {
    const float now = Engine::Time::GameTime();
    // A finished glide must restart the clock first, or the test below would see the old startTime
    // and glide again at once.
    if (gliding && now - startGlide >= glideDelay) {
        Begin();
        gliding = false;
        startGlide = 0.0f;
    }
    if (now - startTime >= startGlideTime) {
        if (!gliding) {
            startGlide = now;
            gliding = true;
        }
        return true;
    }
    return gliding;
}

}  // namespace App::Player
