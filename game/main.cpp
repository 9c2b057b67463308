// The `ruvor` executable: runs the game in a window when a display is there, headless otherwise.
#include <cmath>
#include <cstdio>
#include <string>

#include "foundation/classification/Tags.h"
#include "foundation/input/InputManagerAsset.h"
#include "foundation/input/InputUtils.h"
#include "foundation/localization/LocalizationManager.h"
#include "game/CommandLine.h"
#include "game/GameContent.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/system/SystemInfo.h"
#include "player/CharacterModesHandler.h"
#include "player/wanted/CrimeManager.h"

namespace {

std::size_t LiveObjects(const Engine::World& world) {
    std::size_t count = 0;
    for (const Engine::GameObject* go : world.Objects())
        if (go->IsAlive()) ++count;
    return count;
}

// Where the player is, what it does and how fast it moves; empty in scenes without a player.
std::string PlayerState() {
    Engine::GameObject* player = Engine::FindWithTag(App::Tags::Player);
    if (!player) return "";
    const glm::vec3 p = player->Transform().Position();
    const auto* modes = player->GetComponent<App::Player::CharacterModesHandler>();
    const auto* body = player->GetComponent<Engine::Rigidbody>();
    const char* mode = modes ? App::Player::CharacterModeName(modes->GetRunningMode()) : "none";
    const float speed = body ? glm::length(body->Velocity()) : 0.0f;
    char line[160];
    std::snprintf(line, sizeof line, " player=(%.2f, %.2f, %.2f) mode=%s speed=%.2f", p.x, p.y, p.z, mode, speed);
    return line;
}

// The wanted level's stars and value; empty in scenes without one.
std::string WantedState() {
    const auto* crime = Engine::FindObjectOfType<App::Player::CrimeManager>();
    if (!crime) return "";
    char line[64];
    std::snprintf(line, sizeof line, " wanted=%d crime=%.1f", crime->StarCount(), crime->CriminalityValue());
    return line;
}

void PrintSummary(Engine::World& world, const char* label) {
    auto& scene = world.Scenes().ActiveScene();
    std::printf("%s scene=\"%s\" frame=%lld time=%.2f objects=%zu%s%s\n", label, scene.Name().c_str(),
                world.Clock().frameCount, world.Clock().gameTime, LiveObjects(world), PlayerState().c_str(),
                WantedState().c_str());
    std::fflush(stdout);
}

// ":memory:" keeps nothing between runs; no path means the user's data folder.
std::unique_ptr<Engine::KeyValueStore> OpenStore(const std::string& path) {
    if (path == ":memory:") return std::make_unique<Engine::MemoryKeyValueStore>();
    if (path.empty()) return std::make_unique<Engine::SqliteKeyValueStore>();
    return std::make_unique<Engine::SqliteKeyValueStore>(path);
}

int RunHeadless(Engine::World& world, const App::LaunchOptions& options) {
    constexpr double framesPerSecond = 60.0;
    constexpr float frameDelta = static_cast<float>(1.0 / framesPerSecond);
    const double seconds = options.seconds > 0.0 ? options.seconds : App::CommandLine::HeadlessSeconds;
    const long long frames = std::llround(seconds * framesPerSecond);
    for (long long frame = 1; frame <= frames; ++frame) {
        world.Step(frameDelta);
        if (frame % 60 == 0) PrintSummary(world, "[second]");
    }
    world.NotifyApplicationQuit();
    PrintSummary(world, "[done]");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const App::CommandLineResult parsed = App::CommandLine(App::SceneNames()).Parse(argc, argv);
    if (!parsed.options) {
        std::fputs(parsed.text.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const App::LaunchOptions& options = *parsed.options;
    Engine::Debug::SetVerbose(options.verbose);
    if (options.language) Engine::SystemInfo::SetSystemLanguage(*options.language);
    // The loading scene reads the language's texts too; a run started in a later scene must not miss them.
    App::LocalizationManager::Instance().LoadSystemLanguage();

    // The game's controls are data; without them no control could be read, so a bad table stops the start.
    try {
        Engine::InputSystem::SetStartTable(App::InputManagerAsset::Load());
    } catch (const App::InputManagerAssetError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    Engine::World world;
    world.SetStore(OpenStore(options.store));
    App::SetUpGame(world.Scenes());
    std::unique_ptr<Engine::DesktopApp> window;
    if (!options.headless) {
        Engine::DesktopOptions desktop;
        if (!options.title.empty()) desktop.title = options.title;
        desktop.seconds = static_cast<float>(options.seconds);
        desktop.screenshot = options.screenshot;
        desktop.pointerIsTouch = [] { return App::InputUtils::ControlMode() != App::ControlMode::keyboard; };
        window = Engine::DesktopApp::Open(desktop);
        // At a desktop the game is played with keyboard and mouse unless the touch controls are asked for.
        if (window) App::InputUtils::SetControlMode(options.touch ? App::ControlMode::touch : App::ControlMode::keyboard);
    }
    // Asked for headless, or no display to open a window on.
    if (!window)
        for (const std::string& line : App::CommandLine::IgnoredWhenHeadless(options))
            std::fprintf(stderr, "%s\n", line.c_str());
    if (options.scene.empty())
        world.Scenes().LoadScene(0);
    else
        world.Scenes().LoadScene(options.scene);
    if (window) return window->Run(world);
    return RunHeadless(world, options);
}
