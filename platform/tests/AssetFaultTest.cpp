/*
 * Checks that faulty assets end in a logged error and an empty result rather than a crash, a flood
 * of messages or a read outside the assets folder. The fixture builds a scratch folder, points
 * RUVOR_ASSETS at it and resets the Resources root and cache around every test, since both outlive
 * a single test. A typical test writes a broken file, loads it through the public loaders and then
 * counts the error entries in the log. Because those checks want exactly one error, the log has to
 * be cleared between the steps of a test that logs more than once. Two tests skip the files and
 * hand JSON straight to the controller parser, to reach limits that belong to the animation code
 * itself.
 */
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationDataError.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/GameObject.h"
#include "platform/resources/Resources.h"
#include "platform/testing/EngineTest.h"
#include "platform/testing/ScopedEnv.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The process id keeps test processes running side by side apart, and the counter does the same
// for fixtures within one process. Only the path is made here; the folders come later.
fs::path ScratchFolder() {
    static int counter = 0;
    return fs::temp_directory_path() / ("ruvor-asset-faults-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
}

// A scratch assets folder named through RUVOR_ASSETS, as a run of the game names it, with a folder beside it
// that no load may read.
class AssetFaultTest : public EngineTest {
protected:
    // The members are initialised before this body, so RUVOR_ASSETS already names the scratch
    // folder when the root is reset. Clearing the cache keeps assets loaded by an earlier test
    // from answering for this one.
    AssetFaultTest() {
        fs::create_directories(assets);
        Write(outside / "Secret.json", R"({"secret": true})");
        Write(outside / "Secret.txt", "secret");
        Resources::SetRoot({});
        Resources::ClearCache();
    }
    ~AssetFaultTest() override {
        Resources::SetRoot({});
        Resources::ClearCache();
        // With an error code, a failed removal is ignored instead of thrown; an exception leaving
        // a destructor would end the whole test run.
        std::error_code ignored;
        fs::remove_all(scratch, ignored);
    }

    static void Write(const fs::path& file, const std::string& content) {
        fs::create_directories(file.parent_path());
        // The temporary stream is destroyed at the end of the statement, which flushes and closes
        // the file, so a load on the next line sees all of the content.
        std::ofstream(file, std::ios::binary) << content;
    }
    // The path includes the extension, while loads name the asset without it: "Settings/Bad.json"
    // is loaded as "Settings/Bad".
    void Asset(const std::string& relative, const std::string& content) { Write(assets / relative, content); }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const LogEntry& entry : logs.Entries())
            if (entry.level == LogLevel::Error) errors.push_back(entry.message);
        return errors;
    }
    // Exactly one error, holding every one of the parts.
    void ExpectOneError(std::initializer_list<std::string> parts) const {
        std::vector<std::string> errors = Errors();
        // The assertion returns from this helper when the count is wrong, which guards errors[0]
        // below; the calling test goes on. The message shows the first and last error, enough to
        // tell a repeated report from two different ones.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "no error" : errors[0] + " ... " + errors.back());
        for (const std::string& part : parts) EXPECT_NE(errors[0].find(part), std::string::npos) << errors[0];
    }

    // The order of these members matters: each is initialised from the ones above it, and
    // assetsVariable needs the finished assets path.
    fs::path scratch = ScratchFolder();
    fs::path assets = scratch / "assets";
    fs::path outside = scratch / "outside";
    ScopedEnv assetsVariable{"RUVOR_ASSETS", assets.c_str()};
};

// Repeats the opening and closing text around the inner one: "[", "0", "]" at depth 2 gives
// "[[0]]". Depth 0 gives the inner text alone.
std::string Nested(const std::string& open, const std::string& inner, const std::string& close, int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inner;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

// Each fault ends in one error naming the asset and what is wrong in it, and the load gives nothing, so the
// caller keeps its defaults.
TEST_F(AssetFaultTest, BadDataIsOneErrorNamingTheAssetAndTheFault) {
    enum class Kind { Json, Controller, Clip };
    // Ends in a comma so that another member can follow it directly.
    const std::string clips = R"("clips": {"Idle": {"length": 1}}, )";
    // Stops inside the layer object, after its states. The cases that bring their own clips drop
    // the leading brace with substr(1), join the rest behind the clips and close layer, array and
    // document with "}]}".
    const std::string layerStart = R"({"layers": [{"name": "Base", "defaultState": "Idle", "states": [{"name": "Idle", "motion": "Idle"}])";
    // The numbers lie just past what their type holds: 1e400 is above the double maximum of about
    // 1.8e308, 1e39 above the float maximum of about 3.4e38, and 4294967296 is 2^32, which would
    // become 0 if cut to 32 bits. The deep machines and blend trees expect the same 64-level
    // message as plain JSON, so the file's nesting check has to stop them before the controller
    // parser's own limit is reached.
    struct Case {
        const char* name;
        Kind kind;
        std::string content;
        std::string fault;
    } cases[] = {
        {"a number beyond a double", Kind::Json, R"({"startMoney": 1e400})", "1e400"},
        {"JSON cut short", Kind::Json, R"({"startMoney": [)", "parse error"},
        {"JSON nested 20000 deep", Kind::Json, Nested("[", "0", "]", 20000), "nests deeper than 64 levels"},
        {"machines nested 20000 deep", Kind::Controller,
         "{" + clips + R"("layers": [{"name": "Base", "defaultState": "M", "machines": [)" +
             Nested(R"({"name": "M", "defaultState": "M", "machines": [)", "", "]}", 20000) + "]}]}",
         "nests deeper than 64 levels"},
        {"blend trees nested 20000 deep", Kind::Controller,
         R"({"parameters": [{"name": "Speed", "type": "float"}], )" + clips +
             R"("layers": [{"name": "Base", "defaultState": "Move", "states": [{"name": "Move", "blendTree": )" +
             Nested(R"({"type": "1D", "parameter": "Speed", "children": [{"threshold": 0, "blendTree": )",
                    R"({"type": "1D", "parameter": "Speed", "children": [{"threshold": 0, "motion": "Idle"}]})", "}]}",
                    20000) +
             "}]}]}",
         "nests deeper than 64 levels"},
        {"a clip too short", Kind::Clip, R"({"length": 1e-9, "loop": true, "events": [{"time": 0, "function": "OnStep"}]})",
         "length must be at least"},
        {"a length beyond a float", Kind::Clip, R"({"length": 1e39})", "'length': the number is out of range"},
        {"an event argument beyond an int", Kind::Controller,
         R"({"clips": {"Idle": {"length": 1, "events": [{"time": 0, "function": "OnStep", "int": 4294967296}]}}, )" +
             layerStart.substr(1) + "}]}",
         "'int': the integer is out of range"},
        {"a clip of the table too short", Kind::Controller,
         R"({"clips": {"Idle": {"length": 0}}, )" + layerStart.substr(1) + "}]}", "controller 'Animation/Bad': clip 'Idle': length must be at least"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        // Cases of one kind overwrite the same file, so a cached result could hide the new
        // content.
        Resources::ClearCache();
        switch (c.kind) {
            case Kind::Json:
                Asset("Settings/Bad.json", c.content);
                EXPECT_FALSE(Resources::LoadJson("Settings/Bad"));
                ExpectOneError({"'Settings/Bad'", c.fault});
                break;
            case Kind::Controller:
                Asset("Animation/Bad.json", c.content);
                EXPECT_EQ(AnimatorController::Load("Animation/Bad"), nullptr);
                ExpectOneError({"'Animation/Bad'", c.fault});
                break;
            case Kind::Clip:
                Asset("Animation/Clips/Bad.json", c.content);
                EXPECT_EQ(AnimationClip::Load("Animation/Clips/Bad"), nullptr);
                ExpectOneError({"'Animation/Clips/Bad'", c.fault});
                break;
        }
    }
}

// Data made in code has no JSON nesting limit before it; the parser keeps its own.
TEST_F(AssetFaultTest, ControllerParserRefusesNestingPastItsLimit) {
    // Deep enough to pass the limit many times over; copies of JSON recurse too, so not 20000 as in a file.
    constexpr int Depth = 500;
    nlohmann::json machine = {{"name", "M"}, {"defaultState", "Idle"}, {"states", {{{"name", "Idle"}}}}};
    // Each turn puts the machine built so far inside a new parent, moving it to avoid copying the
    // growing chain. After 500 turns there are 501 machines, one within the other.
    for (int i = 0; i < Depth; ++i)
        machine = {{"name", "M"}, {"defaultState", "M"}, {"machines", nlohmann::json::array({std::move(machine)})}};
    nlohmann::json tree = {{"type", "1D"}, {"parameter", "Speed"}, {"children", {{{"threshold", 0}, {"motion", "Idle"}}}}};
    for (int i = 0; i < Depth; ++i)
        tree = {{"type", "1D"}, {"parameter", "Speed"}, {"children", {{{"threshold", 0}, {"blendTree", std::move(tree)}}}}};

    nlohmann::json deepMachines = {{"clips", {{"Idle", {{"length", 1}}}}},
                                   {"layers", {{{"name", "Base"}, {"defaultState", "M"}, {"machines", {std::move(machine)}}}}}};
    nlohmann::json deepTrees = {
        {"parameters", {{{"name", "Speed"}, {"type", "float"}}}},
        {"clips", {{"Idle", {{"length", 1}}}}},
        {"layers", {{{"name", "Base"}, {"defaultState", "Move"}, {"states", {{{"name", "Move"}, {"blendTree", std::move(tree)}}}}}}}};
    // Machines and blend trees nest separately, so each needs its own document to show that its
    // depth is limited.
    for (const auto* data : {&deepMachines, &deepTrees}) {
        try {
            AnimatorController::FromJson(*data, "Deep");
            // Reached only when nothing was thrown. FromJson reports by exception, unlike Load,
            // which logs the error and returns null.
            ADD_FAILURE() << "parsed";
        } catch (const AnimationDataError& e) {
            EXPECT_NE(std::string(e.what()).find("controller 'Deep'"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("nest deeper than 32 levels"), std::string::npos) << e.what();
        }
    }
}

// A fast loop reports a bounded number of events per frame; without the bound, one second of the shortest clip
// at speed 1000 would report a million.
TEST_F(AssetFaultTest, EventsOfAFastShortLoopAreCollectedInBoundedWork) {
    AnimationClip tick("Tick", AnimationClip::MinimumLength, true);
    tick.AddEvent({0.0f, "OnTick", {}});
    std::vector<const AnimationEvent*> found;
    tick.CollectEvents(0.0, 1e6, false, found);
    // The clip has a single event, so the number of events found equals the number of passes
    // walked.
    EXPECT_EQ(found.size(), static_cast<std::size_t>(AnimationClip::MaxEventPasses));

    // One second at speed 1000 covers 1000 seconds of a 0.001 second clip, which is a million
    // passes in one frame. The test never sets the parameter that the transition out of the loop
    // depends on.
    auto controller = AnimatorController::FromJson(nlohmann::json::parse(R"({
        "clips": {"Tick": {"length": 0.001, "loop": true, "events": [{"time": 0.0005, "function": "OnTick"}]},
                  "Rest": {"length": 1}},
        "layers": [{"name": "Base", "defaultState": "Tick", "states": [
            {"name": "Tick", "motion": "Tick", "speed": 1000,
             "transitions": [{"to": "Rest", "exitTime": 0.25, "conditions": ["Never"]}]},
            {"name": "Rest", "motion": "Rest"}]}],
        "parameters": [{"name": "Never", "type": "bool"}]})"),
                                                   "Ticking");
    auto* animator = GameObject::Create("Ticker")->AddComponent<Animator>();
    animator->SetController(controller);
    animator->Evaluate(1.0f);
    // No one receives OnTick, so each report is an error.
    EXPECT_GE(Errors().size(), 1u);
    // Together with the check above, this allows a bounded count but not silence: the limit must
    // not drop the events altogether.
    EXPECT_LE(Errors().size(), static_cast<std::size_t>(AnimationClip::MaxEventPasses));
}

TEST_F(AssetFaultTest, AnAnimatorWithoutAControllerSaysSoOnce) {
    auto* animator = GameObject::Create("Hero")->AddComponent<Animator>();
    animator->SetController(AnimatorController::Load("Animation/Missing"));
    ExpectOneError({"Animator controller 'Animation/Missing' not found"});
    // Drops the error of the failed load, so that the one expected below can only come from using
    // the animator.
    logs.Clear();
    // Four calls a frame for 100 frames must add up to one message, so the report may not repeat
    // per call or per frame.
    for (int frame = 0; frame < 100; ++frame) {
        animator->SetFloat("Speed", 1.0f);
        animator->SetBool("Grounded", true);
        animator->GetCurrentAnimatorStateInfo(0);
        Step();
    }
    ExpectOneError({"Animator on 'Hero'", "without a controller"});
}

TEST_F(AssetFaultTest, AMissingAssetsFolderIsOneErrorSayingHowToNameIt) {
    ScopedEnv nowhere("RUVOR_ASSETS", (scratch / "nowhere").c_str());
    // The root is reset after the variable changes, so that the loads below look for the folder
    // under its new name.
    Resources::SetRoot({});
    EXPECT_EQ(AnimatorController::Load("Animation/Humanoid"), nullptr);
    EXPECT_EQ(AnimationClip::Load("Animation/Clips/Walk"), nullptr);
    EXPECT_EQ(AudioClip::Load("Audio/Strike1"), nullptr);
    EXPECT_FALSE(Resources::LoadText("Texts/en"));
    EXPECT_FALSE(Resources::LoadJson("Settings/GameSettings"));
    // Five failed loads share one error, which names the folder and the variable rather than the
    // assets asked for.
    ExpectOneError({"the assets folder '" + (scratch / "nowhere").string() + "' is missing", "RUVOR_ASSETS"});
}

// The text of these paths stays inside the folder; the links on their way lead out.
TEST_F(AssetFaultTest, LinksLeadingOutOfTheAssetsFolderAreRefused) {
    fs::create_symlink(outside / "Secret.json", assets / "Linked.json");
    fs::create_symlink(outside / "Secret.txt", assets / "Linked.txt");
    fs::create_directories(assets / "Audio");
    // Here the link is a folder in the middle of the path and the files behind it are ordinary, so
    // looking at the last path element alone would not notice it.
    fs::create_symlink(outside, assets / "Audio" / "Shared");
    // Four bytes are no playable sound, yet the error expected is the one about the link: the
    // refusal has to come before any decoding.
    Write(outside / "Strike.wav", "RIFF");
    struct Case {
        const char* name;
        // Brings the optional and pointer results of the different loaders down to one yes or no.
        std::function<bool()> load;  // true when something was read
        std::string path;
    } cases[] = {
        {"JSON through a file link", [] { return Resources::LoadJson("Linked").has_value(); }, "'Linked'"},
        {"text through a file link", [] { return Resources::LoadText("Linked").has_value(); }, "'Linked'"},
        {"a sound through a folder link", [] { return AudioClip::Load("Audio/Shared/Strike") != nullptr; },
         "'Audio/Shared/Strike'"},
        {"JSON through a folder link", [] { return Resources::LoadJson("Audio/Shared/Secret").has_value(); },
         "'Audio/Shared/Secret'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        logs.Clear();
        EXPECT_FALSE(c.load());
        ExpectOneError({c.path, "a link takes it outside the assets folder"});
    }
    // A link that stays inside is an ordinary asset.
    Asset("Settings/Real.json", R"({"inside": true})");
    // Shows that the place a link leads to decides, not the mere presence of a link.
    fs::create_symlink(assets / "Settings" / "Real.json", assets / "Alias.json");
    logs.Clear();
    EXPECT_TRUE(Resources::LoadJson("Alias"));
    EXPECT_TRUE(Errors().empty());
}

TEST_F(AssetFaultTest, FilesAboveTheSizeLimitAreRefusedUnread) {
    // The file has to exist before resize_file can stretch it. One byte over the limit is the
    // smallest size that must be refused.
    Asset("Texts/huge.txt", "");
    fs::resize_file(assets / "Texts" / "huge.txt", Resources::MaxFileBytes + 1);  // sparse: nothing is written
    EXPECT_FALSE(Resources::LoadText("Texts/huge"));
    ExpectOneError({"'Texts/huge'", "more than the " + std::to_string(Resources::MaxFileBytes)});
}

}  // namespace
}  // namespace Engine
