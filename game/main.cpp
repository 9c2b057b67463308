// The `ruvor` executable: runs the game in a window when a display is there, headless otherwise.
#include <cstdio>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <CLI/CLI.hpp>

#include "foundation/input/InputManagerAsset.h"
#include "foundation/input/InputUtils.h"
#include "foundation/classification/Tags.h"
#include "game/GameContent.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/desktop/DesktopApp.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "player/CharacterModesHandler.h"
#include "platform/scene/SceneManager.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/system/SystemInfo.h"

namespace {

struct Options {
    bool headless = false;
    float seconds = 0.0f;
    std::string scene;
    std::string store;
    std::string title = "Ruvor City";
    std::string language;
    std::string screenshot;
    bool touch = false;
};

// The game's language codes.
constexpr std::pair<std::string_view, Engine::SystemLanguage> languageCodes[] = {
    {"en", Engine::SystemLanguage::English},  {"cn", Engine::SystemLanguage::Chinese},
    {"cs", Engine::SystemLanguage::Czech},    {"fr", Engine::SystemLanguage::French},
    {"de", Engine::SystemLanguage::German},   {"it", Engine::SystemLanguage::Italian},
    {"jp", Engine::SystemLanguage::Japanese}, {"kr", Engine::SystemLanguage::Korean},
    {"pt", Engine::SystemLanguage::Portuguese}, {"ru", Engine::SystemLanguage::Russian},
    {"esp", Engine::SystemLanguage::Spanish},
};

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

void PrintSummary(Engine::World& world, const char* label) {
    auto& scene = world.Scenes().ActiveScene();
    std::printf("%s scene=\"%s\" frame=%lld time=%.2f objects=%zu%s\n", label, scene.Name().c_str(),
                world.Clock().frameCount, world.Clock().gameTime, LiveObjects(world), PlayerState().c_str());
    std::fflush(stdout);
}

// ":memory:" keeps nothing between runs; no path means the user's data folder.
std::unique_ptr<Engine::KeyValueStore> OpenStore(const std::string& path) {
    if (path == ":memory:") return std::make_unique<Engine::MemoryKeyValueStore>();
    if (path.empty()) return std::make_unique<Engine::SqliteKeyValueStore>();
    return std::make_unique<Engine::SqliteKeyValueStore>(path);
}

int RunHeadless(Engine::World& world, const Options& options) {
    constexpr float frameDelta = 1.0f / 60.0f;
    const float seconds = options.seconds > 0.0f ? options.seconds : 10.0f;
    const int frames = static_cast<int>(seconds / frameDelta + 0.5f);
    for (int frame = 1; frame <= frames; ++frame) {
        world.Step(frameDelta);
        if (frame % 60 == 0) PrintSummary(world, "[second]");
    }
    world.NotifyApplicationQuit();
    PrintSummary(world, "[done]");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Ruvor City"};
    Options options;
    app.add_flag("--headless", options.headless, "Run without a window");
    app.add_option("--seconds", options.seconds, "Simulated seconds to run, then quit")->check(CLI::NonNegativeNumber);
    app.add_option("--scene", options.scene, "Scene to start in (name from the build list)");
    app.add_option("--store", options.store, "Path of the key-value store file (\":memory:\" for none)");
    app.add_option("--title", options.title, "Window title");
    std::vector<std::string> codes;
    for (const auto& [code, language] : languageCodes) codes.emplace_back(code);
    app.add_option("--language", options.language, "Language code (en, cn, cs, fr, de, it, jp, kr, pt, ru, esp)")
        ->check(CLI::IsMember(codes));
    app.add_option("--screenshot", options.screenshot, "Write the last frame of a windowed run to this PNG file");
    app.add_flag("--touch", options.touch,
                 "In a window, play with the on-screen controls and the mouse as a finger instead of the keys");
    CLI11_PARSE(app, argc, argv);
    for (const auto& [code, language] : languageCodes)
        if (code == options.language) Engine::SystemInfo::SetSystemLanguage(language);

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
    if (!options.scene.empty() && world.Scenes().BuildIndexOf(options.scene) < 0) {
        std::fprintf(stderr, "Unknown scene '%s'.\n", options.scene.c_str());
        return 2;
    }
    std::unique_ptr<Engine::DesktopApp> window;
    if (!options.headless) {
        const Engine::DesktopOptions desktop{options.title, options.seconds, options.screenshot,
                                             [] { return App::InputUtils::ControlMode() != App::ControlMode::keyboard; }};
        window = Engine::DesktopApp::Open(desktop);
        // At a desktop the game is played with keyboard and mouse unless the touch controls are asked for.
        if (window) App::InputUtils::SetControlMode(options.touch ? App::ControlMode::touch : App::ControlMode::keyboard);
    }
    if (options.scene.empty())
        world.Scenes().LoadScene(0);
    else
        world.Scenes().LoadScene(options.scene);
    if (window) return window->Run(world);
    return RunHeadless(world, options);
}
