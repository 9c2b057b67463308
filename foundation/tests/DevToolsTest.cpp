/*
 * Drives the developer aids through a stepped engine world and checks what they leave behind:
 * screenshot files and a stored shot number, a label that counts events, log lines from a trigger
 * zone, and recorded gizmo commands. The tests build objects, advance frames with Step,
 * StepSeconds or PressKey, then read files, logs or the command list. The world, the log capture
 * and the stepping come from the engine fixture, while screenshots go to a temporary folder that
 * the local fixture makes and removes. Stores, labels and components must be set up before the
 * first step that uses them.
 */
#include <cmath>
#include <vector>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "foundation/devtools/ArrowGizmo.h"
#include "foundation/devtools/ColliderTester.h"
#include "foundation/devtools/DebugSensor.h"
#include "foundation/devtools/GizmoUtils.h"
#include "foundation/devtools/takeScreenShot.h"
#include "platform/debug/Gizmos.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/rendering/ImageConversion.h"
#include "platform/rendering/ScreenCapture.h"
#include "platform/rendering/Texture2D.h"
#include "platform/store/KeyValueStore.h"
#include "platform/store/MemoryKeyValueStore.h"
#include "platform/store/SqliteKeyValueStore.h"
#include "platform/system/SystemInfo.h"
#include "platform/testing/EngineTest.h"

namespace App {
namespace {

using Engine::LogLevel;

// Compares the whole message text and ignores the level, so "Stay Ball" does not match a longer
// line that merely contains it.
int CountLogs(const Engine::LogCapture& capture, const std::string& message) {
    int count = 0;
    for (const Engine::LogEntry& entry : capture.Entries()) count += entry.message == message ? 1 : 0;
    return count;
}

// Reads, at the start of each physics step, how many stay notices have been logged so far.
class StayCounter : public Engine::Behaviour {
public:
    // Must be set before the first physics step, because FixedUpdate dereferences it without a
    // check.
    const Engine::LogCapture* logs = nullptr;
    // Entry n is the total before step n, so entry n+1 minus entry n is the number of stay notices
    // logged in step n.
    std::vector<int> staysBeforeStep;
    void FixedUpdate() override { staysBeforeStep.push_back(CountLogs(*logs, "Stay Ball")); }
};

class DevToolsTest : public Engine::EngineTest {
protected:
    // One folder per test: CTest runs the tests side by side.
    DevToolsTest()
        : folder(std::filesystem::temp_directory_path() /
                 ("devtools-" + std::to_string(::getpid()) + "-" +
                  std::to_string(reinterpret_cast<std::uintptr_t>(this)))) {
        // The folder has to exist before a capture is written. The process id separates parallel
        // test processes, and the object address separates fixtures within one process.
        std::filesystem::create_directories(folder);
        Engine::ScreenCapture::SetOutputFolder(folder);
    }
    // Runs before the engine fixture is torn down, so a test that puts a database file in this
    // folder closes its store first.
    ~DevToolsTest() override { std::filesystem::remove_all(folder); }

    // A press seen by the frame after the one that samples it, released after that frame.
    static void PressKey(Engine::World& run, Engine::KeyCode key) {
        Engine::InputSystem& input = run.Module<Engine::InputSystem>();
        // The press is sampled in the first step and acted on in the second, which also samples
        // the release. The third step lets the release through, so that a following PressKey
        // starts with the key up and counts as a new press.
        input.SetKey(key, true);
        run.Step(FrameDelta);
        input.SetKey(key, false);
        run.Step(FrameDelta);
        run.Step(FrameDelta);
    }

    std::filesystem::path folder;
};

TEST_F(DevToolsTest, ScreenshotsAreNumberedOnAcrossRestarts) {
    const std::filesystem::path storeFile = folder / "store.db";
    world.SetStore(std::make_unique<Engine::SqliteKeyValueStore>(storeFile));
    // A tiny screen keeps the captures small and makes their real width, 8, easy to tell from the
    // 1280 in the file name.
    world.Module<Engine::InputSystem>().SetScreen(8, 4, 96.0f);
    Engine::GameObject::Create("Shooter")->AddComponent<takeScreenShot>();

    PressKey(world, Engine::KeyCode::G);
    PressKey(world, Engine::KeyCode::G);
    // Numbering starts at 0 when the store holds no number yet, so two presses give files 0 and 1.
    EXPECT_TRUE(std::filesystem::exists(folder / "Ruvor City_ScreenShot-1280X720-0.png"));
    EXPECT_TRUE(std::filesystem::exists(folder / "Ruvor City_ScreenShot-1280X720-1.png"));
    EXPECT_EQ(CountLogs(logs, "takenShot with 1280X720"), 2);
    EXPECT_EQ(Engine::ImageConversion::LoadImageFile(folder / "Ruvor City_ScreenShot-1280X720-1.png")->Width(), 8)
        << "the size in the name is not the size of the capture";
    world.SetStore(std::make_unique<Engine::MemoryKeyValueStore>());  // closes the file, as an exit does

    {
        Engine::World restarted;
        restarted.SetStore(std::make_unique<Engine::SqliteKeyValueStore>(storeFile));
        Engine::ScreenCapture::SetOutputFolder(folder);  // each world has its own
        auto* shooter = Engine::GameObject::Create("Shooter")->AddComponent<takeScreenShot>();
        // Changed after the component was created, so the file name has to follow the fields as
        // they are at the shot and not the 1280 by 720 defaults.
        shooter->width = 640;
        shooter->height = 480;
        PressKey(restarted, Engine::KeyCode::G);
        EXPECT_TRUE(std::filesystem::exists(folder / "Ruvor City_ScreenShot-640X480-2.png"));
        EXPECT_EQ(shooter->resolution, "640X480");
        // The store holds the next number to use: 0 and 1 went before the restart, this shot took
        // 2 and left 3.
        EXPECT_EQ(Engine::Store().GetInt("number"), 3);
    }
}

TEST_F(DevToolsTest, AScreenshotThatCannotBeWrittenIsLoggedAndKeepsItsNumber) {
    // With this product name the file would resolve to the parent of the output folder, which the
    // capture must refuse. The last check looks for it at exactly that place.
    Engine::SystemInfo::SetProductName("../Outside");
    Engine::Store().SetInt("number", 5);
    Engine::GameObject::Create("Shooter")->AddComponent<takeScreenShot>();
    PressKey(world, Engine::KeyCode::G);
    EXPECT_EQ(logs.Count(LogLevel::Error), 1u);
    EXPECT_FALSE(logs.Contains("takenShot with 1280X720"));
    // The number moves on only after a successful write, so the next attempt would use 5 again and
    // leave no gap.
    EXPECT_EQ(Engine::Store().GetInt("number"), 5);
    EXPECT_FALSE(std::filesystem::exists(folder.parent_path() / "Outside_ScreenShot-1280X720-5.png"));
}

class DebugSensorTest : public Engine::EngineTest {
protected:
    // A sensor whose label is set before it is created, as a scene sets it.
    static DebugSensor* MakeSensor(const std::string& name, Engine::Label*& label) {
        auto* holder = Engine::GameObject::Create(name);
        // On an inactive object the sensor's start-up waits, which gives time to assign the label.
        // It runs at SetActive(true) and finds the label in place to hide.
        holder->SetActive(false);
        auto* sensor = holder->AddComponent<DebugSensor>();
        label = Engine::GameObject::Create(name + " Label")->AddComponent<Engine::Label>();
        sensor->text = label;
        holder->SetActive(true);
        return sensor;
    }
};

TEST_F(DebugSensorTest, ABurstOfEventsIsCountedAndHiddenOneDurationAfterTheLast) {
    Engine::Label* label = nullptr;
    DebugSensor* sensor = MakeSensor("Sensor", label);
    EXPECT_FALSE(label->Enabled()) << "hidden when created";

    // Three calls at 0, 0.3 and 0.6 seconds, each asking for one second. They add up to a count of
    // 3, and the hiding time moves to 1.6.
    DebugSensor::Show(1.0f);
    StepSeconds(0.3f);
    DebugSensor::Show(1.0f);
    StepSeconds(0.3f);
    DebugSensor::Show(1.0f);
    EXPECT_EQ(label->Text(), "3");
    EXPECT_TRUE(label->Enabled());

    // This reaches 1.55 seconds, past the 1.0 and 1.3 at which the first two calls would have
    // hidden the label. The next step reaches 1.65, just beyond the last call's end.
    StepSeconds(0.95f);
    EXPECT_TRUE(label->Enabled()) << "the last call's second has not passed";
    StepSeconds(0.1f);
    EXPECT_FALSE(label->Enabled());
    EXPECT_EQ(sensor->Count(), 0);

    DebugSensor::Show(1.0f);
    EXPECT_EQ(label->Text(), "1") << "a new burst counts from one";
}

TEST_F(DebugSensorTest, EventsGoToTheLastSensorCreated) {
    // Show is static and finds its sensor through the shared instance. With none created it must
    // log a warning and return rather than fail.
    DebugSensor::Show(1.0f);
    EXPECT_EQ(logs.Count(LogLevel::Warning), 1u) << "no sensor yet";

    Engine::Label* firstLabel = nullptr;
    Engine::Label* secondLabel = nullptr;
    DebugSensor* first = MakeSensor("First", firstLabel);
    DebugSensor* second = MakeSensor("Second", secondLabel);
    DebugSensor::Show(1.0f);
    EXPECT_EQ(DebugSensor::Instance(), second);
    EXPECT_EQ(first->Count(), 0);
    EXPECT_FALSE(firstLabel->Enabled());
    EXPECT_EQ(secondLabel->Text(), "1");
}

TEST_F(DevToolsTest, ColliderTesterLogsTheEnteringColliderOnceAndEachStepItStays) {
    auto* zone = Engine::GameObject::Create("Zone");
    zone->AddComponent<Engine::SphereCollider>()->SetIsTrigger(true);
    zone->AddComponent<ColliderTester>();
    auto* ball = Engine::GameObject::Create("Ball");
    ball->AddComponent<Engine::SphereCollider>();
    // Both objects stand at the origin, so they overlap from the first physics step. Being
    // kinematic, the ball is not pulled out of the zone by gravity.
    ball->AddComponent<Engine::Rigidbody>()->SetIsKinematic(true);

    auto* counter = zone->AddComponent<StayCounter>();
    counter->logs = &logs;

    StepSeconds(0.2f);  // twelve frames, ten physics steps
    EXPECT_EQ(CountLogs(logs, "Enter Ball"), 1);
    ASSERT_FALSE(logs.Entries().empty());
    EXPECT_EQ(logs.Entries().front().message, "Enter Ball");
    const std::vector<int>& before = counter->staysBeforeStep;
    ASSERT_GE(before.size(), 10u);
    // Starts at 2 to leave out the first physics step, in which the ball enters. before[2] -
    // before[1] is the first full step of staying.
    for (std::size_t step = 2; step < before.size(); ++step)
        EXPECT_EQ(before[step] - before[step - 1], 1) << "one stay notice per physics step, step " << step;

    ball->Transform().SetPosition({0.0f, 0.0f, 50.0f});
    StepSeconds(0.1f);
    // Taken 0.1 seconds after the move, so that a last notice from the step around the move is
    // already in the baseline.
    const int staysAfterLeaving = CountLogs(logs, "Stay Ball");
    StepSeconds(0.1f);
    EXPECT_EQ(CountLogs(logs, "Stay Ball"), staysAfterLeaving) << "nothing stays once the ball has left";
    EXPECT_EQ(logs.Count(LogLevel::Error), 0u);
}

TEST_F(DevToolsTest, DrawBoundsDrawsASolidBoxInTheTransformsSpaceAndPutsTheColourBack) {
    auto* holder = Engine::GameObject::Create("Spawn");
    holder->Transform().SetPosition({1.0f, 2.0f, 3.0f});
    holder->Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    holder->Transform().SetLocalScale({2.0f, 2.0f, 2.0f});
    Engine::Gizmos& gizmos = Engine::Gizmos::Current();
    const glm::vec4 previous{0.1f, 0.2f, 0.3f, 1.0f};
    // A colour unlike the one passed to DrawBounds, so that a missing restore shows up at the end.
    gizmos.SetColor(previous);

    const glm::vec4 blue{0.0f, 0.0f, 1.0f, 0.25f};
    // The bounds are given as centre and half extents, whereas the recorded cube holds centre and
    // full size: (0.5, 1, 1.5) becomes (1, 2, 3).
    GizmoUtils::DrawBounds(holder->Transform(), {{0.0f, 0.0f, 1.0f}, {0.5f, 1.0f, 1.5f}}, blue);

    ASSERT_EQ(gizmos.Commands().size(), 1u);
    const Engine::GizmoCommand& box = gizmos.Commands().front();
    EXPECT_EQ(box.kind, Engine::GizmoCommand::Kind::SolidCube);
    EXPECT_EQ(box.color, blue);
    EXPECT_EQ(box.first, glm::vec3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(box.second, glm::vec3(1.0f, 2.0f, 3.0f));
    // The centre, one forward in the object's space, lies two along world +X from the object (scale 2, yaw 90).
    const glm::vec3 centre = glm::vec3(box.matrix * glm::vec4(box.first, 1.0f));
    EXPECT_NEAR(glm::distance(centre, glm::vec3(3.0f, 2.0f, 3.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(gizmos.Color(), previous);
    // Unlike the colour, the matrix is not put back. Whoever draws next must set its own matrix or
    // will draw in this transform's space.
    EXPECT_EQ(gizmos.Matrix(), box.matrix) << "the drawing space stays the transform's";
}

TEST_F(DevToolsTest, ArrowGizmoDrawsAUnitShaftAndTwoHeadStrokes) {
    auto* holder = Engine::GameObject::Create("Arrow");
    holder->Transform().SetPosition({5.0f, 1.0f, 0.0f});
    holder->Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));
    auto* arrow = holder->AddComponent<ArrowGizmo>();
    Step();
    EXPECT_TRUE(Engine::Gizmos::Current().Commands().empty()) << "nothing draws it in play";

    arrow->DrawGizmo();
    const auto& lines = Engine::Gizmos::Current().Commands();
    ASSERT_EQ(lines.size(), 3u);
    // The arrow points along the object's forward axis. A yaw of 90 degrees turns +Z into +X, so
    // one unit from (5, 1, 0) ends at (6, 1, 0).
    const glm::vec3 tip{6.0f, 1.0f, 0.0f};
    EXPECT_EQ(lines[0].first, glm::vec3(5.0f, 1.0f, 0.0f));
    EXPECT_NEAR(glm::distance(lines[0].second, tip), 0.0f, 1e-5f);
    for (int i = 1; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(glm::distance(lines[i].first, tip), 0.0f, 1e-5f);
        const glm::vec3 stroke = lines[i].second - lines[i].first;
        EXPECT_NEAR(glm::length(stroke), 0.5f, 1e-5f);
        // Measured from the direction back along the shaft, which is -X here. Each half-unit
        // stroke leans 20 degrees off it and so ends about 0.17 to the side.
        const float angle = glm::degrees(std::acos(glm::dot(glm::normalize(stroke), glm::vec3(-1.0f, 0.0f, 0.0f))));
        EXPECT_NEAR(angle, 20.0f, 1e-3f);
    }
    EXPECT_NEAR(lines[1].second.z, -lines[2].second.z, 1e-5f) << "the strokes spread to both sides";
    // Needed beside the check above, which two strokes lying on the shaft with z = 0 would also
    // pass.
    EXPECT_NE(lines[1].second.z, lines[2].second.z);
}

}  // namespace
}  // namespace App
