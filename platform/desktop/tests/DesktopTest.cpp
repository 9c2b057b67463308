/*
 * Tests the desktop layer without opening a window. Hand-built SDL events go through DesktopInput
 * into the world's InputSystem, and after a Step the tests read back the keys, touches and pointer
 * that the game would see. The camera tests check which camera FallbackCamera hands out as main
 * cameras and objects come and go, and the mesh tests compare each primitive's size, normals and
 * winding. The screenshot tests paint small synthetic pictures and expect each judge to return an
 * empty result for a good picture and a non-empty one for a near miss.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/core/GameObject.h"
#include "platform/desktop/DesktopInput.h"
#include "platform/desktop/FallbackCamera.h"
#include "platform/desktop/tools/ScreenshotJudge.h"
#include "platform/input/InputSystem.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "platform/rendering/Texture2D.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Handed over with every event, because the flip to the engine's bottom origin needs it: row y
// becomes 720 - 1 - y, so 20 becomes 699 and 0 becomes 719.
constexpr int ScreenHeight = 720;

// The event starts zeroed, so whatever is not set here, such as the modifiers, reads as 0.
SDL_Event KeyEvent(SDL_Keycode key, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

// x and y are window coordinates as SDL gives them, with row 0 at the top; callers must not flip
// them beforehand.
SDL_Event ButtonEvent(Uint8 button, bool down, int x, int y) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event MotionEvent(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// Feeds events by hand and reads the result from the input module of the fixture's own world. The
// tests call Step between sending and looking, since presses, releases and touch phases are
// reported per frame.
class DesktopInputTest : public EngineTest {
protected:
    InputSystem& input = world.Module<InputSystem>();
    bool touchMode = true;
    // The callback reads touchMode at the moment DesktopInput asks for it, so a test can switch
    // the control mode between two events just by assigning the member.
    DesktopInput desktop{[this] { return touchMode; }};

    void Send(const SDL_Event& e) { desktop.Handle(e, input, ScreenHeight); }
};

TEST_F(DesktopInputTest, KeysReachTheirEngineCodes) {
    struct Case {
        SDL_Keycode sdl;
        KeyCode key;
    };
    const Case cases[] = {{SDLK_a, KeyCode::A},           {SDLK_w, KeyCode::W},         {SDLK_z, KeyCode::Z},
                          {SDLK_0, KeyCode::Alpha0},      {SDLK_7, KeyCode::Alpha7},    {SDLK_F1, KeyCode::F1},
                          {SDLK_F12, KeyCode::F12},       {SDLK_UP, KeyCode::UpArrow},  {SDLK_LEFT, KeyCode::LeftArrow},
                          {SDLK_SPACE, KeyCode::Space},   {SDLK_LSHIFT, KeyCode::LeftShift},
                          {SDLK_LCTRL, KeyCode::LeftControl}, {SDLK_ESCAPE, KeyCode::Escape},
                          {SDLK_TAB, KeyCode::Tab}};
    // Each key goes down and up in frames of its own. In the release frame KeyUp is already true
    // and Key already false, and letting go every time keeps one case from holding its key into
    // the next.
    for (const Case& c : cases) {
        Send(KeyEvent(c.sdl, true));
        Step();
        EXPECT_TRUE(input.KeyDown(c.key)) << static_cast<int>(c.key);
        Send(KeyEvent(c.sdl, false));
        Step();
        EXPECT_TRUE(input.KeyUp(c.key)) << static_cast<int>(c.key);
        EXPECT_FALSE(input.Key(c.key)) << static_cast<int>(c.key);
    }
}

TEST_F(DesktopInputTest, BackspaceErasesTextWithoutPressingEscape) {
    Send(KeyEvent(SDLK_BACKSPACE, true));
    Step();
    // Erasing reaches the game as a character in the frame's text, not as a key of its own.
    EXPECT_EQ(input.TextInput(), "\b");
    EXPECT_FALSE(input.Key(KeyCode::Escape));
    EXPECT_FALSE(input.Key(KeyCode::Back));
}

TEST_F(DesktopInputTest, LosingTheFocusLetsGoOfKeysButtonsAndTheFinger) {
    Send(KeyEvent(SDLK_w, true));
    Send(ButtonEvent(SDL_BUTTON_RIGHT, true, 10, 10));
    Send(ButtonEvent(SDL_BUTTON_LEFT, true, 10, 10));
    Step();
    // No key-up or button-up is sent for W and the right button, so the releases expected below
    // can come only from the focus loss.
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    Send(focus);
    Step();
    EXPECT_TRUE(input.KeyUp(KeyCode::W));
    EXPECT_TRUE(input.KeyUp(KeyCode::Mouse1));
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    // The later release of the button does nothing more.
    Send(ButtonEvent(SDL_BUTTON_LEFT, false, 10, 10));
    Step();
    // The ended touch was listed for one frame and is gone now. Mouse0 sees no release either,
    // because the left button went down as a finger.
    EXPECT_TRUE(input.Touches().empty());
    EXPECT_FALSE(input.KeyUp(KeyCode::Mouse0));
}

TEST_F(DesktopInputTest, HeldKeyRepeatsAreNotNewPresses) {
    Send(KeyEvent(SDLK_w, true));
    Step();
    // The repeat flag marks a key-down sent while the key is still held. Key must stay true, but
    // KeyDown belongs to the frame of the first press and must not fire again.
    Send(KeyEvent(SDLK_w, true, true));
    Step();
    EXPECT_TRUE(input.Key(KeyCode::W));
    EXPECT_FALSE(input.KeyDown(KeyCode::W));
}

TEST_F(DesktopInputTest, InTouchModeTheLeftButtonIsFingerZeroAtTheFlippedPoint) {
    Send(MotionEvent(100, 20));
    Send(ButtonEvent(SDL_BUTTON_LEFT, true, 100, 20));
    Step();
    // A fatal check, because the lines after it index the first touch.
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].fingerId, 0);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Began);
    // SDL counts rows from the top, the engine from the bottom.
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(100.0f, ScreenHeight - 1 - 20));
    // The press is reported once, as a finger; a second report as Mouse0 would make the game react
    // twice to one click.
    EXPECT_FALSE(input.Key(KeyCode::Mouse0));

    // Motion with the button down drags the same finger: (140, 60) becomes (140, 659), as 720 - 1
    // - 60 = 659.
    Send(MotionEvent(140, 60));
    Step();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(input.Touches()[0].position, glm::vec2(140.0f, ScreenHeight - 1 - 60));

    Send(ButtonEvent(SDL_BUTTON_LEFT, false, 140, 60));
    Step();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    // An ended touch stays in the list for the frame that reports it, and one more Step clears it.
    Step();
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(DesktopInputTest, OutsideTouchModeAndForOtherButtonsTheMouseStaysAMouse) {
    touchMode = false;
    Send(ButtonEvent(SDL_BUTTON_LEFT, true, 10, 10));
    Step();
    EXPECT_TRUE(input.Key(KeyCode::Mouse0));
    EXPECT_TRUE(input.Touches().empty());

    // The left button is still held from above, as a mouse button. Switching the mode in the
    // middle of that press must not turn it into a finger, so the touch list stays empty while the
    // right button reports as Mouse1.
    touchMode = true;
    Send(ButtonEvent(SDL_BUTTON_RIGHT, true, 10, 10));
    Step();
    EXPECT_TRUE(input.Key(KeyCode::Mouse1));
    EXPECT_TRUE(input.Touches().empty());
}

// The mode in force at the press decides how the release is reported. If the release went by the
// current mode instead, the finger would never end in the first half and Mouse0 would stay held in
// the second.
TEST_F(DesktopInputTest, APressEndsAsItBeganWhenTheControlModeChangesMeanwhile) {
    Send(ButtonEvent(SDL_BUTTON_LEFT, true, 10, 10));
    Step();
    touchMode = false;
    Send(ButtonEvent(SDL_BUTTON_LEFT, false, 10, 10));
    Step();
    ASSERT_EQ(input.Touches().size(), 1u);
    EXPECT_EQ(input.Touches()[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(input.KeyUp(KeyCode::Mouse0));

    // The mode is still off here, so this press starts as Mouse0. The Step after it also clears
    // the ended finger of the first half, which lets the last line expect an empty touch list.
    Send(ButtonEvent(SDL_BUTTON_LEFT, true, 10, 10));
    Step();
    touchMode = true;
    Send(ButtonEvent(SDL_BUTTON_LEFT, false, 10, 10));
    Step();
    EXPECT_TRUE(input.KeyUp(KeyCode::Mouse0));
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(DesktopInputTest, PointerPositionIsFlippedToTheBottomLeftOrigin) {
    Send(MotionEvent(5, 0));
    Step();
    EXPECT_EQ(input.MousePosition(), glm::vec2(5.0f, ScreenHeight - 1));
}

class FallbackCameraTest : public EngineTest {
protected:
    FallbackCamera fallback;
};

TEST_F(FallbackCameraTest, WithoutAMainCameraItLooksAtThePlayerFromBehindAndAbove) {
    auto* player = GameObject::Create("Hero");
    player->SetTag("Player");
    player->Transform().SetPosition({10.0f, 0.0f, 5.0f});
    player->Transform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0.0f, 1.0f, 0.0f)));  // faces +X
    Camera& view = fallback.ViewFor();
    const glm::vec3 eye = view.Transform().Position();
    // The turned player's back is towards -X, so the eye must lie more than one unit that way,
    // below x = 9. The unchanged z of 5 means there is no sideways offset.
    EXPECT_LT(eye.x, 10.0f - 1.0f);  // behind a player facing +X
    EXPECT_NEAR(eye.z, 5.0f, 1e-3f);
    EXPECT_GT(eye.y, 1.0f);
    const glm::vec3 toPlayer = glm::normalize(player->Transform().Position() - eye);
    // A dot product above 0.95 allows about 18 degrees between the view direction and the line to
    // the player's origin, so the exact aim point is left open.
    EXPECT_GT(glm::dot(view.Transform().Forward(), toPlayer), 0.95f);
    // The fallback must not carry the MainCamera tag, by which the next test's camera takes over,
    // or it could be taken for a main camera itself.
    EXPECT_EQ(view.GameObject().Tag(), "Untagged");
}

TEST_F(FallbackCameraTest, AMainCameraTakesOverAndTheFallbackStopsViewing) {
    Camera& first = fallback.ViewFor();
    EXPECT_TRUE(first.IsEnabled());
    auto* main = GameObject::Create("Main");
    main->SetTag("MainCamera");
    Camera* mainCamera = main->AddComponent<Camera>();
    // The same call now returns the tagged camera and, as a side effect, disables the fallback.
    // The fallback's object stays alive, so the reference taken earlier can still be read.
    EXPECT_EQ(&fallback.ViewFor(), mainCamera);
    EXPECT_FALSE(first.IsEnabled());
    // One view at a time: the visibility pass counts every enabled camera.
    EXPECT_EQ(Camera::AllCameras().size(), 1u);
}

TEST_F(FallbackCameraTest, IsMadeAgainAfterItsObjectWasDestroyed) {
    Camera& first = fallback.ViewFor();
    // From here on the first reference dangles and must not be used. The test checks the state of
    // the second camera instead of comparing addresses, because a new object may land where the
    // old one was.
    world.DestroyImmediate(&first.GameObject());
    Camera& second = fallback.ViewFor();
    EXPECT_TRUE(second.IsEnabled());
    EXPECT_TRUE(second.GameObject().IsAlive());
}

struct PrimitiveCase {
    const char* name;
    // A plain function pointer, so that the factories can be listed by address in the suite below.
    std::shared_ptr<Mesh> (*make)();
    // The expected full extent of the bounds on each axis, not half of it: a capsule of {1, 2, 1}
    // reaches from -1 to 1 in Y.
    glm::vec3 size;
    // Whether "outward" is away from the Y axis (capsules, cylinders) rather than from the centre.
    bool radial;
};

class PrimitiveMeshesTest : public ::testing::TestWithParam<PrimitiveCase> {};

// Checks size first, then every vertex normal twice: against the direction away from the shape's
// middle, and against the normal that the triangle order implies. The first catches normals
// pointing inwards, the second a triangle order that disagrees with the stored normals and would
// be culled from the wrong side.
TEST_P(PrimitiveMeshesTest, HasTheDocumentedSizeAndOutwardNormalsMatchingItsWinding) {
    const PrimitiveCase& c = GetParam();
    const std::shared_ptr<Mesh> mesh = c.make();
    ASSERT_GT(mesh->VertexCount(), 0);
    ASSERT_EQ(mesh->Triangles().size() % 3, 0u);
    const Bounds& bounds = mesh->Bounds();
    // The primitives are centred on the origin. The outward test below relies on this, since it
    // uses the vertex position itself as the direction from the centre.
    EXPECT_NEAR(glm::length(bounds.center), 0.0f, 1e-4f);
    for (int axis = 0; axis < 3; ++axis) EXPECT_NEAR(bounds.Size()[axis], c.size[axis], 1e-3f) << axis;

    // This mesh gets only positions and triangles, so its recalculated normals depend on the
    // winding alone and not on the normals the primitive came with.
    Mesh copy;
    copy.SetVertices(mesh->Vertices());
    copy.SetTriangles(mesh->Triangles());
    copy.RecalculateNormals();
    for (int i = 0; i < mesh->VertexCount(); ++i) {
        const glm::vec3 p = mesh->Vertices()[i];
        const glm::vec3 n = mesh->Normals()[i];
        EXPECT_NEAR(glm::length(n), 1.0f, 1e-3f);
        // For a radial shape the height is dropped: a vertex at (0.3, 0.9, 0) is tested against
        // (0.3, 0, 0). The sign is all that counts, so the vector is not normalised.
        const glm::vec3 out = c.radial ? glm::vec3(p.x, 0.0f, p.z) : p;
        // Caps, poles and flat faces point along the axis; the winding check covers them.
        if (glm::length(out) > 1e-3f && std::abs(n.y) < 0.99f) {
            EXPECT_GT(glm::dot(n, out), 0.0f) << c.name << " " << i;
        }
        const glm::vec3 wound = copy.Normals()[i];
        // A rebuilt normal of almost no length has no direction to compare, as at a vertex whose
        // triangles have no area.
        if (glm::length(wound) > 1e-6f) {
            EXPECT_GT(glm::dot(n, wound), 0.0f) << c.name << " winding at " << i;
        }
    }
}

// The plane is flat, so its expected Y size is 0, and its upward normals are covered by the
// winding check alone. The lambda turns the name into the test's suffix, which is why names hold
// no spaces.
INSTANTIATE_TEST_SUITE_P(Primitives, PrimitiveMeshesTest,
                         ::testing::Values(PrimitiveCase{"Box", &PrimitiveMeshes::Box, {1, 1, 1}, false},
                                           PrimitiveCase{"Sphere", &PrimitiveMeshes::Sphere, {1, 1, 1}, false},
                                           PrimitiveCase{"Capsule", &PrimitiveMeshes::Capsule, {1, 2, 1}, true},
                                           PrimitiveCase{"Cylinder", &PrimitiveMeshes::Cylinder, {1, 2, 1}, true},
                                           PrimitiveCase{"Plane", &PrimitiveMeshes::Plane, {10, 0, 10}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

enum class Subject { None, Blob, Figure };

// A 320 by 180 picture from the top: sky down to the horizon row, ground below it, and optionally a subject
// standing at the centre (a plain block, or a body with arms and legs apart) with a shadow beside its feet.
Texture2D Picture(glm::vec4 sky, glm::vec4 ground, float horizon, Subject subject, bool shadow = true) {
    // Callers repeat this size as plain numbers: 160 is the middle column and 179 - row turns a
    // row from the top into a texture row.
    constexpr int W = 320, H = 180;
    const glm::vec4 body{0.85f, 0.35f, 0.2f, 1.0f};
    // The far edges are exclusive, so left 150 with width 20 covers columns 150 to 169.
    const auto inBox = [](int x, int row, int left, int top, int width, int height) {
        return x >= left && x < left + width && row >= top && row < top + height;
    };
    Texture2D image(W, H, TextureFormat::RGBA32, false);
    for (int row = 0; row < H; ++row)
        for (int x = 0; x < W; ++x) {
            bool inSubject = false;
            if (subject == Subject::Blob) inSubject = inBox(x, row, 150, 60, 20, 60);
            // The parts leave gaps for the judge to find: columns 158 to 161 between the legs, and
            // three columns between the torso and each arm (149 to 151 and 168 to 170).
            if (subject == Subject::Figure)
                inSubject = inBox(x, row, 152, 60, 16, 30) ||                                   // torso
                            inBox(x, row, 153, 90, 5, 30) || inBox(x, row, 162, 90, 5, 30) ||   // legs
                            inBox(x, row, 145, 62, 4, 26) || inBox(x, row, 171, 62, 4, 26);     // arms
            // Covers columns 130 to 151 and rows 112 to 119, ending at the row where the feet end.
            const bool inShadow = shadow && subject != Subject::None && inBox(x, row, 130, 112, 22, 8);
            // With a horizon of 0.4 the sky fills rows 0 to 71, as 0.4 * 180 = 72. The sky is
            // chosen before the shadow, so a horizon of 0.95 (row 171) leaves no shadow in the
            // picture.
            glm::vec4 c = row < horizon * H ? sky : inShadow ? ground * 0.5f : ground;
            // The subject is painted over the shadow, lit above row 90 and at 60 percent below it.
            if (inSubject) c = row < 90 ? body : body * 0.6f;
            // Scaling a colour above also scales its alpha, for instance to 0.5 in the shadow, so
            // it is set back to opaque.
            c.w = 1.0f;
            // Texture rows count from the bottom, so picture row 0 goes to texture row 179.
            image.SetPixel(x, H - 1 - row, c);
        }
    return image;
}

TEST(ScreenshotJudgeTest, AcceptsOnlySkyGroundAndAFigureWithLimbsApartAndAShadow) {
    const glm::vec4 sky{0.19f, 0.30f, 0.47f, 1.0f};
    const glm::vec4 ground{0.68f, 0.68f, 0.68f, 1.0f};
    struct Case {
        const char* name;
        Texture2D image;
        bool accepted;
    };
    // Each rejected picture departs from the accepted scene in a chosen way, so a failure points
    // at the rule that broke. Passing the sky colour as the ground gives a picture without a
    // horizon.
    const Case cases[] = {
        {"scene", Picture(sky, ground, 0.4f, Subject::Figure), true},
        {"blank sky", Picture(sky, sky, 0.4f, Subject::None), false},
        {"blank sky with the player", Picture(sky, sky, 0.4f, Subject::Figure), false},
        {"sky and ground, no player", Picture(sky, ground, 0.4f, Subject::None), false},
        {"ground reaching the top", Picture(sky, ground, 0.05f, Subject::Figure), false},
        {"sky reaching the bottom", Picture(sky, ground, 0.95f, Subject::Figure), false},
        {"a single blob", Picture(sky, ground, 0.4f, Subject::Blob), false},
        {"no shadow", Picture(sky, ground, 0.4f, Subject::Figure, false), false},
    };
    for (const Case& c : cases) {
        std::string report;
        // An empty result means the judge accepts; the report is printed on a mismatch to show
        // why.
        EXPECT_EQ(JudgeScreenshot(c.image, &report).empty(), c.accepted) << c.name << ": " << report;
    }
}

// Walking past trees, their crowns may cover most of the top band while the sky still shows through.
TEST(ScreenshotJudgeTest, AWalkingViewMayBeFilledByWhatThePlayerPassesButStillNeedsTheFigure) {
    const glm::vec4 sky{0.19f, 0.30f, 0.47f, 1.0f};
    const glm::vec4 ground{0.68f, 0.68f, 0.68f, 1.0f};
    // Crowns cover columns 0 to 109 and 210 to 319 in rows 0 to 20, changing shade every 20
    // columns. That leaves 100 of 320 columns of sky in the band.
    const auto underTrees = [&](Subject subject) {
        Texture2D image = Picture(sky, ground, 0.4f, subject);
        const glm::vec4 shades[] = {{0.05f, 0.25f, 0.05f, 1.0f}, {0.45f, 0.60f, 0.15f, 1.0f}};
        for (int row = 0; row < 21; ++row)  // the top band's rows, under alternating crowns save a gap at the centre
            for (int x = 0; x < 320; ++x)
                if (x < 110 || x >= 210) image.SetPixel(x, 179 - row, shades[(x / 20) % 2]);
        return image;
    };
    std::string report;
    // The same picture is refused by default and accepted once the last argument is false. That
    // argument relaxes the top band only: the blob is still refused because it has no limbs.
    EXPECT_FALSE(JudgeScreenshot(underTrees(Subject::Figure), &report).empty()) << report;
    EXPECT_TRUE(JudgeScreenshot(underTrees(Subject::Figure), &report, false).empty()) << report;
    EXPECT_FALSE(JudgeScreenshot(underTrees(Subject::Blob), &report, false).empty()) << report;
}

// Driving, the follow camera looks at the car from behind: a wide body just below the centre.
// A picture and whether a judge must accept it.
struct JudgeCase {
    const char* name;
    Texture2D image;
    bool accepted;
};

// Paints a box into a 320 by 180 picture, rows counted from the top.
void PaintBox(Texture2D& image, int left, int top, int width, int height, glm::vec4 colour) {
    // Nothing is clipped here, so callers keep the box within columns 0 to 319 and rows 0 to 179.
    for (int row = top; row < top + height; ++row)
        for (int x = left; x < left + width; ++x) image.SetPixel(x, 179 - row, colour);
}

TEST(ScreenshotJudgeTest, ADrivingViewNeedsAWideCarAtTheCentreNotAPlayerOnFoot) {
    const glm::vec4 sky{0.19f, 0.30f, 0.47f, 1.0f};
    const glm::vec4 ground{0.23f, 0.24f, 0.26f, 1.0f};
    // The box is centred on column 160 with its top at row 100: a width of 100 covers columns 110
    // to 209, and a width of 30 only 145 to 174.
    const auto withCar = [&](int width, int height) {
        Texture2D image = Picture(sky, ground, 0.4f, Subject::None);
        PaintBox(image, 160 - width / 2, 100, width, height, {0.3f, 0.6f, 0.3f, 1.0f});
        return image;
    };
    const JudgeCase cases[] = {
        {"car from behind", withCar(100, 40), true},
        {"a player on foot", Picture(sky, ground, 0.4f, Subject::Figure), false},
        {"a car far away", withCar(30, 12), false},
        {"no ground in view", Picture(sky, sky, 0.4f, Subject::None), false},
    };
    for (const JudgeCase& c : cases) {
        std::string report;
        EXPECT_EQ(JudgeDrivingScreenshot(c.image, &report).empty(), c.accepted) << c.name << ": " << report;
    }
}

// Traffic ahead: car-coloured patches in the middle of the view below the horizon; the kerbs at the sides and
// specks too small for a car do not count.
TEST(ScreenshotJudgeTest, ATrafficViewNeedsTwoCarsOnTheRoadAhead) {
    const glm::vec4 sky{0.19f, 0.30f, 0.47f, 1.0f};
    const glm::vec4 ground{0.23f, 0.24f, 0.26f, 1.0f};
    const glm::vec3 red{0.75f, 0.12f, 0.1f}, yellow{0.95f, 0.78f, 0.1f};
    struct Car {
        int left, width;
        glm::vec3 paint;
    };
    // Each car is ten rows high, four in full paint and six at 60 percent, so the judge must
    // recognise a paint in shade as well as in light.
    const auto withCars = [&](std::initializer_list<Car> cars) {
        Texture2D image = Picture(sky, ground, 0.4f, Subject::None);
        for (const Car& car : cars) {
            PaintBox(image, car.left, 100, car.width, 4, glm::vec4(car.paint, 1.0f));
            PaintBox(image, car.left, 104, car.width, 6, glm::vec4(car.paint * 0.6f, 1.0f));
        }
        return image;
    };
    // Except for the view without ground, the refused pictures hold fewer than two cars that
    // count. The green car stands beside a valid red one, so it fails only because its paint is
    // not in the list given to the judge.
    const JudgeCase cases[] = {
        {"two cars ahead, lit and shaded", withCars({{100, 20, red}, {180, 20, yellow}}), true},
        {"one car", withCars({{100, 20, red}}), false},
        {"specks", withCars({{100, 2, red}, {180, 2, yellow}}), false},
        {"cars at the kerbs beside the viewer", withCars({{10, 20, red}, {290, 20, yellow}}), false},
        {"a car of another colour", withCars({{100, 20, red}, {180, 20, {0.3f, 0.55f, 0.3f}}}), false},
        {"no ground in view", Picture(sky, sky, 0.4f, Subject::None), false},
    };
    for (const JudgeCase& c : cases) {
        std::string report;
        EXPECT_EQ(JudgeTrafficScreenshot(c.image, {red, yellow}, &report).empty(), c.accepted) << c.name << ": " << report;
    }
}

// People about: clothing-coloured patches standing taller than wide below the horizon; the player at the
// centre, a patch cut by the frame's side, a sign, specks and the sky between buildings do not count.
TEST(ScreenshotJudgeTest, APedestrianViewNeedsAPersonStandingInView) {
    const glm::vec4 sky{0.19f, 0.30f, 0.47f, 1.0f};
    const glm::vec4 ground{0.23f, 0.24f, 0.26f, 1.0f};
    // skyBlue differs from the sky by at most 0.03 in a channel, yet it is passed to the judge as
    // a clothing colour. Its patch must therefore be refused for its likeness to the sky, not for
    // a colour missing from the list.
    const glm::vec3 purple{0.55f, 0.35f, 0.65f}, skyBlue{0.2f, 0.31f, 0.5f};
    struct Patch {
        int left, top, width, height;
        glm::vec3 paint;
    };
    const auto street = [&](std::initializer_list<Patch> patches) {
        Texture2D image = Picture(sky, ground, 0.4f, Subject::None);
        for (const Patch& patch : patches)
            PaintBox(image, patch.left, patch.top, patch.width, patch.height, glm::vec4(patch.paint, 1.0f));
        return image;
    };
    // The accepted patch is 4 wide and 14 high at column 40. The centre and side cases move that
    // same patch to columns 158 and 0, so only the place can decide.
    const JudgeCase cases[] = {
        {"a person", street({{40, 95, 4, 14, purple}}), true},
        {"the player at the centre", street({{158, 95, 4, 14, purple}}), false},
        {"cut by the frame's side", street({{0, 95, 4, 14, purple}}), false},
        {"a sign in clothing colours", street({{40, 100, 24, 10, purple}}), false},
        {"a speck", street({{40, 95, 1, 2, purple}}), false},
        {"the sky between buildings", street({{40, 95, 4, 14, skyBlue}}), false},
        {"no ground in view", Picture(sky, sky, 0.4f, Subject::None), false},
    };
    for (const JudgeCase& c : cases) {
        std::string report;
        EXPECT_EQ(JudgePedestrianScreenshot(c.image, {purple, skyBlue}, &report).empty(), c.accepted)
            << c.name << ": " << report;
    }
}

// A held gun's frame: the white crosshair over the screen's centre, the gun's colour at the player's hand.
TEST(ScreenshotJudgeTest, AHeldGunNeedsTheCrosshairAtTheCentreAndTheGunsColourAtThePlayer) {
    const glm::vec4 sky{0.19f, 0.30f, 0.47f, 1.0f};
    const glm::vec4 ground{0.68f, 0.68f, 0.68f, 1.0f};
    const glm::vec3 gun{0.35f, 0.25f, 0.15f};
    // A negative gunLeft leaves the gun out. The crosshair is painted last, so it stays white
    // where it crosses the body, the gun or the ground.
    const auto frame = [&](bool crossHair, int crossShift, int gunLeft, bool wallBehind = false) {
        Texture2D image = Picture(sky, ground, 0.4f, Subject::Figure);
        const auto paint = [&](int x, int row, glm::vec4 c) { image.SetPixel(x, 179 - row, c); };
        if (wallBehind)  // up to the player's left arm
            for (int row = 30; row < 72; ++row)
                for (int x = 100; x < 145; ++x) paint(x, row, glm::vec4(gun * 1.2f, 1.0f));
        if (gunLeft >= 0)
            for (int row = 82; row < 90; ++row)
                for (int x = gunLeft; x < gunLeft + 14; ++x) paint(x, row, glm::vec4(gun * 0.8f, 1.0f));
        if (crossHair)
            for (int along = 4; along <= 12; ++along)
                for (int across : {-1, 0})
                    for (int sign : {-1, 1}) {
                        paint(160 + crossShift + sign * along - (sign < 0), 90 + across, glm::vec4(1.0f));
                        paint(160 + crossShift + across, 90 + sign * along - (sign < 0), glm::vec4(1.0f));
                    }
        return image;
    };
    const struct {
        const char* name;
        Texture2D image;
        bool accepted;
    } cases[] = {
        {"the gun in hand under the crosshair", frame(true, 0, 168), true},
        {"no crosshair", frame(false, 0, 168), false},
        {"the crosshair off the centre", frame(true, 6, 168), false},
        {"no gun", frame(true, 0, -1), false},
        {"the gun lying far from the player", frame(true, 0, 20), false},
        {"a wall of the gun's colour behind the player", frame(true, 0, -1, true), false},
        {"the gun in hand before such a wall", frame(true, 0, 168, true), true},
    };
    // The judge gets the plain gun colour, while the pictures hold it at 80 percent on the gun and
    // 120 percent on the wall.
    for (const auto& c : cases) {
        std::string report;
        EXPECT_EQ(JudgeHeldGunScreenshot(c.image, gun, &report).empty(), c.accepted) << c.name << ": " << report;
    }
}

}  // namespace
}  // namespace Engine
