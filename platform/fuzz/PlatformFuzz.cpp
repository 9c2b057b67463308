// The engine's parsers under fuzzing: animation controllers, clips and avatars, and WAV sounds.

#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimatorController.h"
#include "platform/animation/Avatar.h"
#include "platform/audio/AudioClip.h"
#include "platform/fuzz/loop/FuzzRunner.h"

namespace {

using Engine::Fuzzing::AssetFiles;
using Engine::Fuzzing::FuzzTarget;

// No clip asset ships on its own: the clips written into the controllers are the seeds.
std::vector<std::string> ClipSeeds() {
    // Each clip found inside a controller file becomes one seed of its own, so a file with three
    // clips yields three.
    std::vector<std::string> clips;
    for (const std::string& controller : AssetFiles("Animation", ".json")) {
        // With exceptions turned off, text that does not parse gives a discarded value, which is
        // no object, so the next line skips it.
        nlohmann::json data = nlohmann::json::parse(controller, nullptr, false);
        if (!data.is_object() || !data.contains("clips") || !data["clips"].is_object()) continue;
        for (const auto& clip : data["clips"]) clips.push_back(clip.dump());
    }
    return clips;
}

}  // namespace

int main(int argc, char** argv) {
    // The asset path and the name given to Load must agree apart from the extension, since the
    // runner writes the input to the first and looks for that name in the loader's messages. Two
    // targets can share a path because they run one after another, each in a fresh folder.
    const std::vector<FuzzTarget> targets{
        {"controller", "Animation/Fuzz.json", [] { return AssetFiles("Animation", ".json"); },
         [] { Engine::AnimatorController::Load("Animation/Fuzz"); }},
        {"clip", "Animation/Clips/Fuzz.json", ClipSeeds, [] { Engine::AnimationClip::Load("Animation/Clips/Fuzz"); }},
        {"avatar", "Animation/Fuzz.json", [] { return Engine::Fuzzing::AssetFile("Animation/HumanoidAvatar.json"); },
         [] { Engine::Avatar::Load("Animation/Fuzz"); }},
        {"wav", "Audio/Fuzz.wav", [] { return AssetFiles("Audio", ".wav"); },
         [] { Engine::AudioClip::Load("Audio/Fuzz"); }},
    };
    return Engine::Fuzzing::RunFuzzTargets(argc, argv, targets);
}
