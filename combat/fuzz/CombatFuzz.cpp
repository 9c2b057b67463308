// The fight definitions under fuzzing, through their loader.

#include "combat/fight/FightMovementDefinitions.h"
#include "platform/fuzz/loop/FuzzRunner.h"

int main(int argc, char** argv) {
    using App::Combat::FightMovementDefinitions;
    // DefaultPath carries no extension, so ".json" is added both for the path and for the file
    // read. Load takes no argument, so the data under test can't be handed to it directly.
    const std::vector<Engine::Fuzzing::FuzzTarget> targets{
        {"fight-definitions", std::string(FightMovementDefinitions::DefaultPath) + ".json",
         [] { return Engine::Fuzzing::AssetFile(std::string(FightMovementDefinitions::DefaultPath) + ".json"); },
         [] { FightMovementDefinitions::Load(); }},
    };
    return Engine::Fuzzing::RunFuzzTargets(argc, argv, targets);
}
