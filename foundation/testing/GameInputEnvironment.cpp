// Every game test binary links this file (see ruvor_add_tests): game code reads the game's named buttons and
// axes, so each world a game test makes starts with the game's input table, as the executable's world does.
// It is a source of each test executable rather than of a library, so that the linker cannot drop the
// registration below.
#include <exception>

#include <gtest/gtest.h>

#include "foundation/input/InputManagerAsset.h"
#include "platform/input/InputSystem.h"

namespace {

class GameInputEnvironment final : public ::testing::Environment {
public:
    void SetUp() override {
        try {
            Engine::InputSystem::SetStartTable(App::InputManagerAsset::Load());
        } catch (const std::exception& e) {
            FAIL() << e.what();
        }
    }
};

[[maybe_unused]] ::testing::Environment* const registered =
    ::testing::AddGlobalTestEnvironment(new GameInputEnvironment);

}  // namespace
