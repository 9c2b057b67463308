#pragma once

#include <memory>
#include <vector>

#include "foundation/settings/SettingsAsset.h"
#include "platform/audio/AudioClip.h"

namespace App {

// A list of sounds to pick from (the yells of people).
class AudioClipsScriptableObject : public SettingsAsset {
public:
    std::vector<std::shared_ptr<Engine::AudioClip>> clips;

    // One clip drawn uniformly; nothing, with an error, when the list is empty.
    std::shared_ptr<Engine::AudioClip> GetRandomClip() const;
};

}  // namespace App
