/*
 * Each time the component is enabled, a routine plays one random glass clip, waits FireDelay and
 * then plays the fire clip on the same source.
 */
#include "combat/throwables/MolotovSoundBreak.h"

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"

namespace App::Combat {

namespace {
// The breaking sound is one of the first three clips.
constexpr int GlassClipChoices = 3;
}  // namespace

void MolotovSoundBreak::OnEnable() { StartRoutine(PlayBreak()); }

Engine::Routine MolotovSoundBreak::PlayBreak() {
    // With two clips listed this is 2; with none it is 0, and only the fire is heard.
    const int choices = std::min(GlassClipChoices, static_cast<int>(impactsGlass.size()));
    if (audioSource && choices > 0) audioSource->PlayOneShot(impactsGlass[Engine::Random::Range(0, choices)], 1.0f);
    co_await Engine::WaitForSeconds(FireDelay);
    if (audioSource && Fire) audioSource->PlayOneShot(Fire, 1.0f);
}

}  // namespace App::Combat
