/*
 * Drives renderers, meshes, materials, lines and trails in a fixture world that has a screen and
 * one camera. Visibility, trail points and deferred destruction are settled by frames, so those
 * tests call Step before they look; bounds and materials are read straight after a change.
 * MakeCube builds the usual drawn object and leaves its probe in a fixture field, so the notices a
 * test reads there belong to the cube made last.
 */
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Template.h"
#include "platform/input/InputSystem.h"
#include "platform/rendering/Camera.h"
#include "platform/rendering/LineRenderer.h"
#include "platform/rendering/Material.h"
#include "platform/rendering/Mesh.h"
#include "platform/rendering/MeshFilter.h"
#include "platform/rendering/MeshRenderer.h"
#include "platform/rendering/RenderingSystem.h"
#include "platform/rendering/Shader.h"
#include "platform/rendering/SkinnedMeshRenderer.h"
#include "platform/rendering/TrailRenderer.h"
#include "platform/testing/EngineTest.h"

namespace Engine {
namespace {

// Records the visibility notices its object hears.
class VisibilityProbe : public Behaviour {
public:
    // Both callbacks append to the same list, so a test can compare the whole sequence and catch a
    // repeated or misplaced notice as well as a lacking one.
    void OnBecameVisible() override { notices.push_back("visible"); }
    void OnBecameInvisible() override { notices.push_back("invisible"); }
    std::vector<std::string> notices;
};

// Three vertices are enough here: the first two are opposite corners, which give bounds with
// centre 0 and extents 0.5, and the third completes one triangle. Each call builds a new mesh, so
// editing the mesh of one object leaves the others alone.
std::shared_ptr<Mesh> UnitCube() {
    auto mesh = std::make_shared<Mesh>();
    mesh->SetName("Cube");
    mesh->SetVertices({{-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, {0.5f, -0.5f, 0.5f}});
    mesh->SetTriangles({0, 1, 2});
    return mesh;
}

class RenderTest : public EngineTest {
protected:
    // The camera stays where it was created. The tests below rely on z = 10 being in its view and
    // z = -10 being outside it.
    RenderTest() {
        InputSystem::Current().SetScreen(800, 600, 96.0f);
        cameraObject = GameObject::Create("Camera");
        camera = cameraObject->AddComponent<Camera>();
    }

    // Overwrites probe on each call, so a test with several cubes must save the pointer before
    // making the next one if it needs the earlier notices. The returned renderer belongs to its
    // game object and must not be used once that object is destroyed.
    MeshRenderer& MakeCube(const glm::vec3& position) {
        GameObject* object = GameObject::Create("Cube");
        object->Transform().SetPosition(position);
        object->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
        auto* renderer = object->AddComponent<MeshRenderer>();
        probe = object->AddComponent<VisibilityProbe>();
        return *renderer;
    }

    // These pointers do not own what they point to; the fixture never deletes them.
    GameObject* cameraObject;
    Camera* camera;
    VisibilityProbe* probe = nullptr;
};

using Notices = std::vector<std::string>;

TEST_F(RenderTest, RenderersHearWhenACameraStartsAndStopsSeeingThem) {
    MeshRenderer& cube = MakeCube({0, 0, 10});
    EXPECT_FALSE(cube.IsVisible()) << "visibility is decided at the end of a frame";
    Step();
    EXPECT_TRUE(cube.IsVisible());
    // Three more frames without a change must add nothing to the list.
    Step(3);
    EXPECT_EQ(Notices{"visible"}, probe->notices) << "one notice per change, not per frame";

    cube.Transform().SetPosition({0, 0, -10});
    Step();
    EXPECT_EQ((Notices{"visible", "invisible"}), probe->notices);

    cube.Transform().SetPosition({0, 0, 10});
    Step();
    // The cube is back in front at z = 10, so the switched-off camera is the one thing that can
    // cause the last notice.
    camera->SetEnabled(false);
    Step();
    EXPECT_EQ((Notices{"visible", "invisible", "visible", "invisible"}), probe->notices)
        << "no enabled camera sees anything";
}

TEST_F(RenderTest, TheCullingMaskHidesLayersFromACamera) {
    MeshRenderer& cube = MakeCube({0, 0, 10});
    cube.GameObject().SetLayer(8);
    // Clears bit 8 and keeps all the other bits, so this camera skips layer 8 alone.
    camera->SetCullingMask(~(1 << 8));
    Step();
    EXPECT_FALSE(cube.IsVisible());
    // The first camera still masks the layer out. The new one keeps its default mask, so the
    // cube's visibility now comes from it.
    GameObject* second = GameObject::Create("Second camera");
    second->AddComponent<Camera>();
    Step();
    EXPECT_TRUE(cube.IsVisible()) << "any camera that sees the layer is enough";
}

TEST_F(RenderTest, DisablingAVisibleRendererMakesItInvisibleAtOnce) {
    MeshRenderer& cube = MakeCube({0, 0, 10});
    Step();
    // The notice is sent from within this call; the checks below run before the next Step.
    cube.SetEnabled(false);
    EXPECT_FALSE(cube.IsVisible());
    EXPECT_EQ((Notices{"visible", "invisible"}), probe->notices);
    Step();
    EXPECT_EQ(2u, probe->notices.size()) << "a disabled renderer is no longer considered";
    cube.SetEnabled(true);
    Step();
    EXPECT_TRUE(cube.IsVisible());
}

TEST_F(RenderTest, RenderersAreListedOnceInTheOrderTheyWereEnabled) {
    MeshRenderer& first = MakeCube({0, 0, 10});
    MeshRenderer& second = MakeCube({0, 0, 12});
    MeshRenderer& third = MakeCube({0, 0, 14});
    RenderingSystem& rendering = World::Current().Module<RenderingSystem>();
    // Switching off takes the entry out and switching on appends it, so first, second, third
    // becomes second, third, first.
    first.SetEnabled(false);
    first.SetEnabled(true);
    EXPECT_EQ((std::vector<Renderer*>{&second, &third, &first}), rendering.Renderers());
    // The renderer is already listed and enabled, so this call can only change its place.
    rendering.Add(second);
    EXPECT_EQ((std::vector<Renderer*>{&third, &first, &second}), rendering.Renderers())
        << "a renderer added again moves to the end rather than being listed twice";
    // Destroy is deferred, so the list is compared after a Step.
    Destroy(&third.GameObject());
    Step();
    EXPECT_EQ((std::vector<Renderer*>{&first, &second}), rendering.Renderers());
}

// Renderers switched off and on in any order, many times over (the list closes its holes now and then), stay
// listed once each, in the order they were last enabled, and destroyed ones drop out.
TEST_F(RenderTest, RenderersStayListedInOrderThroughManySwitches) {
    std::vector<MeshRenderer*> all;
    for (int i = 0; i < 8; ++i) all.push_back(&MakeCube({0, 0, 10.0f + i}));
    // A plain model of the list: the loop applies each switch to it and to the real renderers,
    // then compares the two.
    std::vector<Renderer*> expected(all.begin(), all.end());
    RenderingSystem& rendering = World::Current().Module<RenderingSystem>();
    for (int round = 0; round < 40; ++round) {
        // 5 shares no factor with 8, so the first eight rounds pick 0, 5, 2, 7, 4, 1, 6, 3 and
        // switch each renderer off once; the next eight switch them on again in that order. With
        // seven renderers left after round 25 the step still reaches every one.
        MeshRenderer* renderer = all[static_cast<std::size_t>(round * 5) % all.size()];
        // Does nothing for a renderer that is off, since it is not in the model. One that is
        // switched on goes to the end, whatever its place was before.
        std::erase(expected, renderer);
        if (renderer->IsEnabled()) {
            renderer->SetEnabled(false);
        } else {
            renderer->SetEnabled(true);
            expected.push_back(renderer);
        }
        if (round == 25) {
            std::erase(expected, all[3]);
            // Takes effect without a Step, so the comparison in this same round already runs
            // without the object. From the next round on, the modulo works with seven.
            DestroyImmediate(&all[3]->GameObject());
            std::erase(all, all[3]);
        }
        // Stops at the first round that differs, because later rounds build on the same list.
        ASSERT_EQ(expected, rendering.Renderers()) << "round " << round;
    }
}

// Switches another renderer off when its own object comes into view (a level-of-detail swap).
class SwapOnSight : public Behaviour {
public:
    void OnBecameVisible() override {
        // Runs in the middle of the round of notices, so it changes the state of a renderer whose
        // own notice may still be due. Without a target it does nothing.
        if (other) other->SetEnabled(false);
    }
    Ref<Renderer> other;
};

TEST_F(RenderTest, ANoticeMaySwitchOffARendererThatIsStillToBeTold) {
    MeshRenderer& near = MakeCube({0, 0, 10});
    auto* swap = near.GameObject().AddComponent<SwapOnSight>();
    MeshRenderer& far = MakeCube({0, 0, 12});
    // Saved to name what it is: probe points to the far cube's probe because that cube was made
    // last.
    VisibilityProbe* farProbe = probe;
    // The near cube was enabled first and is told first. Its notice switches the far one off,
    // although z = 12 is in view as well.
    swap->other = &far;
    Step();
    EXPECT_TRUE(near.IsVisible());
    EXPECT_FALSE(far.IsVisible());
    EXPECT_TRUE(farProbe->notices.empty()) << "a renderer switched off before its turn hears nothing";
}

TEST_F(RenderTest, RendererBoundsFollowTheTransform) {
    MeshRenderer& cube = MakeCube({5, 0, 0});
    // Half the unit cube's side is 0.5, and doubling the scale makes the extent 1. The centre
    // stays at the object's position, since the mesh is centred on its origin.
    cube.Transform().SetLocalScale({2, 2, 2});
    Bounds b = cube.Bounds();
    EXPECT_FLOAT_EQ(5.0f, b.center.x);
    EXPECT_FLOAT_EQ(1.0f, b.extents.x);
    // Turned by 45 degrees, a square of half side 1 reaches cos 45 + sin 45 = 1.414 along x, the
    // square root of 2.
    cube.Transform().SetEulerAngles({0, 45, 0});
    EXPECT_NEAR(std::sqrt(2.0f), cube.Bounds().extents.x, 1e-4f) << "a turned box needs a wider axis-aligned box";
}

// The renderer keeps hold of its filter between frames; bounds still come from the filter and mesh it has now.
TEST_F(RenderTest, RendererBoundsFollowAReplacedFilterAndACopy) {
    MeshRenderer& cube = MakeCube({5, 0, 0});
    EXPECT_FLOAT_EQ(0.5f, cube.Bounds().extents.x);
    auto wide = std::make_shared<Mesh>();
    // x runs from -3 to 3, so the extent is 3, easy to tell from the cube's 0.5.
    wide->SetVertices({{-3, 0, 0}, {3, 0, 0}, {0, 1, 0}});
    cube.GetComponent<MeshFilter>()->SetSharedMesh(wide);
    EXPECT_FLOAT_EQ(3.0f, cube.Bounds().extents.x);

    // Removed at once, so the next read has to notice that the filter it used before is gone. The
    // result is the object's position with zero extents.
    DestroyImmediate(cube.GetComponent<MeshFilter>());
    EXPECT_EQ((Bounds{{5, 0, 0}, glm::vec3(0.0f)}), cube.Bounds()) << "without its filter it is a point";
    // The same renderer must find the new filter; nothing tells it about the replacement directly.
    cube.GameObject().AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
    EXPECT_FLOAT_EQ(0.5f, cube.Bounds().extents.x);

    // The quaternion is the identity, with w first. Giving the copy a wide mesh shows whether it
    // still reads the original's filter: the copy must report 3 while the original stays at 0.5.
    GameObject* copy = Instantiate(cube.GameObject(), glm::vec3(0, 0, 9), glm::quat(1, 0, 0, 0), nullptr);
    copy->GetComponent<MeshFilter>()->SetSharedMesh(wide);
    EXPECT_FLOAT_EQ(3.0f, copy->GetComponent<MeshRenderer>()->Bounds().extents.x);
    EXPECT_FLOAT_EQ(0.5f, cube.Bounds().extents.x) << "the copy draws its own filter";
}

// Bounds are kept from frame to frame while nothing they depend on changed; each change below comes after the
// bounds were read, and must show in the next read.
TEST_F(RenderTest, RendererBoundsFollowEveryChangeAfterTheyWereRead) {
    // One row is one way to make kept bounds stale. The change receives the parent too, as some
    // rows move the object only through its parent, and expected is in world space.
    struct Case {
        const char* name;
        std::function<void(Renderer&, GameObject& parent)> change;
        Bounds expected;
    };
    // The cast holds only in rows whose name starts with "skinned", because the loop below builds
    // that kind of renderer for them alone.
    const auto skinned = [](Renderer& r) -> SkinnedMeshRenderer& { return static_cast<SkinnedMeshRenderer&>(r); };
    const Case cases[] = {
        {"parent moved", [](Renderer&, GameObject& parent) { parent.Transform().SetPosition({0, 0, 7}); },
         {{0, 0, 7}, glm::vec3(0.5f)}},
        {"parent scaled", [](Renderer&, GameObject& parent) { parent.Transform().SetLocalScale({4, 4, 4}); },
         {{0, 0, 0}, glm::vec3(2.0f)}},
        {"shared mesh edited in place",
         [](Renderer& r, GameObject&) {
             // Edits the mesh that the filter already holds, so no pointer changes. Corners 0 and
             // 2 give centre 1 and extent 1 on each axis.
             r.GetComponent<MeshFilter>()->SharedMesh()->SetVertices({{0, 0, 0}, {2, 2, 2}});
         },
         {{1, 1, 1}, glm::vec3(1.0f)}},
        {"mesh bounds set",
         [](Renderer& r, GameObject&) { r.GetComponent<MeshFilter>()->SharedMesh()->SetBounds({{0, 3, 0}, glm::vec3(1)}); },
         {{0, 3, 0}, glm::vec3(1.0f)}},
        {"skinned root bone moved",
         [&](Renderer& r, GameObject&) { skinned(r).RootBone()->SetPosition({0, 5, 0}); },
         {{0, 5, 0}, glm::vec3(0.5f)}},
        {"skinned local bounds set",
         [&](Renderer& r, GameObject&) { skinned(r).SetLocalBounds({{0, 0, 0}, glm::vec3(3)}); },
         {{0, 0, 0}, glm::vec3(3.0f)}},
        {"skinned mesh replaced",
         [&](Renderer& r, GameObject&) {
             auto wide = std::make_shared<Mesh>();
             // Both points lie on the x axis, so the expected extents are 3, 0, 0.
             wide->SetVertices({{-3, 0, 0}, {3, 0, 0}});
             skinned(r).SetSharedMesh(wide);
         },
         {{0, 0, 0}, {3, 0, 0}}},
        {"skinned root bone replaced",
         [&](Renderer& r, GameObject& parent) {
             GameObject* other = GameObject::Create("OtherRoot", &parent.Transform());
             // The parent stays at the origin, so the local offset is also the world position and
             // the centre moves to y = -2.
             other->Transform().SetLocalPosition({0, -2, 0});
             skinned(r).SetRootBone(&other->Transform());
         },
         {{0, -2, 0}, glm::vec3(0.5f)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A world for each case, current until the end of the iteration, so objects from one row
        // do not reach the next.
        World local;
        GameObject* parent = GameObject::Create("Parent");
        GameObject* object = GameObject::Create("Drawn", &parent->Transform());
        Renderer* renderer = nullptr;
        // The name chooses the setup: a new row that uses a skinned renderer must keep this
        // prefix, or it gets a filter and a plain renderer instead.
        if (std::string(c.name).starts_with("skinned")) {
            auto* skin = object->AddComponent<SkinnedMeshRenderer>();
            skin->SetSharedMesh(UnitCube());
            // The root bone is a child of the parent with no offset, so both setups start from the
            // same bounds.
            skin->SetRootBone(&GameObject::Create("Root", &parent->Transform())->Transform());
            renderer = skin;
        } else {
            object->AddComponent<MeshFilter>()->SetSharedMesh(UnitCube());
            renderer = object->AddComponent<MeshRenderer>();
        }
        // This read is part of the test and not just a check of the setup: it lets the renderer
        // keep a value, which the change must then make out of date.
        EXPECT_EQ((Bounds{{0, 0, 0}, glm::vec3(0.5f)}), renderer->Bounds());
        c.change(*renderer, *parent);
        EXPECT_EQ(c.expected, renderer->Bounds());
    }
}

TEST_F(RenderTest, MaterialGivesTheRendererItsOwnCopyOnFirstAccess) {
    auto shared = std::make_shared<Material>(Shader::Find("Standard"));
    shared->SetName("Paint");
    MeshRenderer& a = MakeCube({0, 0, 10});
    MeshRenderer& b = MakeCube({0, 0, 12});
    a.SetSharedMaterial(shared);
    b.SetSharedMaterial(shared);

    EXPECT_EQ(shared, a.SharedMaterial()) << "reading the shared material makes no copy";
    // The first call copies the shared material and puts the copy on this renderer; later calls
    // return that same copy.
    auto own = a.Material();
    ASSERT_NE(shared, own);
    EXPECT_EQ("Paint (Instance)", own->Name());
    EXPECT_EQ(own, a.Material()) << "the copy is made once";
    EXPECT_EQ(own, a.SharedMaterial()) << "the copy replaces the shared material on this renderer only";
    // Red goes to the copy only. The shared material must stay white, and with it the other cube,
    // which still holds it.
    own->SetColor({1, 0, 0, 1});
    EXPECT_EQ(glm::vec4(1.0f), shared->Color());
    EXPECT_EQ(shared, b.SharedMaterial());

    // Giving the renderer a material and reading it back copies that one (an overlay laid on a hit object).
    auto overlay = std::make_shared<Material>(Shader::Find("Unlit/Transparent"));
    overlay->SetName("Overlay");
    // The renderer already has a copy of its own here. Setting another material discards that
    // state, so the next read copies the overlay.
    a.SetMaterial(overlay);
    EXPECT_EQ("Overlay (Instance)", a.Material()->Name());

    // Fills two slots with shared materials again, so reading them must copy both, in slot order.
    a.SetSharedMaterials({shared, overlay});
    auto all = a.Materials();
    ASSERT_EQ(2u, all.size());
    EXPECT_EQ("Paint (Instance)", all[0]->Name());
    EXPECT_EQ("Overlay (Instance)", all[1]->Name());
    // Compares the pointers, so a second round of copies would fail even with equal contents.
    EXPECT_EQ(all, a.Materials());
}

TEST_F(RenderTest, MeshesCheckTheirStreamsAndRecomputeBoundsAndNormals) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    EXPECT_EQ(Bounds::FromMinMax({0, 0, 0}, {1, 1, 0}), mesh.Bounds());
    // The three refusals in turn: two indices do not make a triangle, index 3 is past the last of
    // three vertices, and one texture coordinate does not match three vertices.
    EXPECT_THROW(mesh.SetTriangles({0, 1}), std::invalid_argument);
    EXPECT_THROW(mesh.SetTriangles({0, 1, 3}), std::invalid_argument);
    EXPECT_THROW(mesh.SetUv({{0, 0}}), std::invalid_argument);
    mesh.SetTriangles({0, 1, 2});
    // The edges from the first vertex are (0, 1, 0) and (1, 0, 0), and their cross product is (0,
    // 0, -1). Swapping two indices would turn the sign.
    mesh.RecalculateNormals();
    // Clockwise as seen from -Z: the face looks back toward -Z.
    for (const auto& n : mesh.Normals()) EXPECT_EQ(glm::vec3(0, 0, -1), n);

    // After an upload with true the vertices can be neither read nor replaced; even an empty list
    // is refused, and with a different exception type from bad data.
    mesh.UploadMeshData(true);
    EXPECT_THROW(mesh.Vertices(), std::logic_error);
    EXPECT_THROW(mesh.SetVertices({}), std::logic_error);
}

TEST_F(RenderTest, MeshFilterCopiesTheMeshBeforeItIsEdited) {
    MeshRenderer& cube = MakeCube({0, 0, 0});
    auto* filter = cube.GetComponent<MeshFilter>();
    // Read before Mesh() is called, because that call puts a copy on the filter.
    auto shared = filter->SharedMesh();
    auto own = filter->Mesh();
    EXPECT_NE(shared, own);
    EXPECT_EQ("Cube Instance", own->Name());
    EXPECT_EQ(own, filter->Mesh());
    // Corners 0 and 4 give extents of 2. The renderer must report those of the copy, while the
    // shared mesh keeps 0.5.
    own->SetVertices({{0, 0, 0}, {4, 4, 4}, {1, 1, 1}});
    EXPECT_EQ(glm::vec3(0.5f), shared->Bounds().extents);
    EXPECT_EQ(glm::vec3(2.0f), cube.Bounds().extents);
}

TEST_F(RenderTest, SkinnedMeshBlendShapesAndBoundsAtTheRootBone) {
    GameObject* body = GameObject::Create("Body");
    GameObject* hips = GameObject::Create("Hips");
    // The body stays at the origin, so a centre at (0, 1, 20) can only come from the root bone.
    hips->Transform().SetPosition({0, 1, 20});
    auto* skin = body->AddComponent<SkinnedMeshRenderer>();
    auto mesh = UnitCube();
    // A blend shape needs one offset per vertex, three here; a list of two is refused below, as is
    // a name already in use.
    mesh->AddBlendShape("Smile", std::vector<glm::vec3>(3, glm::vec3(0, 0.1f, 0)));
    EXPECT_THROW(mesh->AddBlendShape("Smile", std::vector<glm::vec3>(3)), std::invalid_argument);
    EXPECT_THROW(mesh->AddBlendShape("Short", std::vector<glm::vec3>(2)), std::invalid_argument);
    skin->SetSharedMesh(mesh);
    skin->SetBones({&hips->Transform()});
    skin->SetRootBone(&hips->Transform());

    EXPECT_EQ(0, mesh->GetBlendShapeIndex("Smile"));
    EXPECT_EQ(-1, mesh->GetBlendShapeIndex("Frown"));
    skin->SetBlendShapeWeight(0, 75.0f);
    EXPECT_FLOAT_EQ(75.0f, skin->GetBlendShapeWeight(0));
    // The mesh has a single shape, so index 0 is the last valid one.
    EXPECT_THROW(skin->SetBlendShapeWeight(1, 1.0f), std::out_of_range);
    EXPECT_EQ(glm::vec3(0, 1, 20), skin->Bounds().center);

    Destroy(hips);
    Step();
    // The slot stays in the list when its bone is gone, so the indices of other bones would not
    // shift.
    ASSERT_EQ(1u, skin->Bones().size());
    EXPECT_EQ(nullptr, skin->Bones()[0]) << "a destroyed bone reads as null";
    EXPECT_EQ(nullptr, skin->RootBone());
    EXPECT_EQ(glm::vec3(0.0f), skin->Bounds().center) << "without a root bone the bounds follow the renderer";
}

TEST_F(RenderTest, LinePointsInLocalSpaceAreCarriedByTheTransform) {
    GameObject* beam = GameObject::Create("Beam");
    beam->Transform().SetPosition({10, 0, 0});
    auto* line = beam->AddComponent<LineRenderer>();
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.2f);
    // Makes indices 0 to 2 valid. SetPosition does not grow the line, so index 3 is refused below.
    line->SetPositionCount(3);
    line->SetPosition(2, {0, 0, 5});
    EXPECT_THROW(line->SetPosition(3, {}), std::out_of_range);
    EXPECT_THROW(line->SetPositionCount(-1), std::invalid_argument);

    EXPECT_EQ(glm::vec3(0, 0, 5), line->WorldPositions()[2]);
    // Changes how the stored point is read, not the point: (0, 0, 5) is now offset by the beam's x
    // = 10.
    line->SetUseWorldSpace(false);
    EXPECT_EQ(glm::vec3(10, 0, 5), line->WorldPositions()[2]);
    Bounds b = line->Bounds();
    // The bounds include the width of the line, half of it on each side: 0.2 / 2 = 0.1.
    EXPECT_NEAR(10.0f - 0.1f, b.Min().x, 1e-5f);
    EXPECT_NEAR(5.0f + 0.1f, b.Max().z, 1e-5f);
}

TEST_F(RenderTest, TrailsMarkThePathAndForgetOldPoints) {
    GameObject* wheel = GameObject::Create("Wheel");
    auto* trail = wheel->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(1.0f);
    for (int i = 1; i <= 10; ++i) {
        // Quarters are exact in binary, so the positions can be compared without a tolerance. The
        // points fall at x = 0, 1 and 2; the last position, 2.5, is only half a metre past the
        // third and adds none.
        wheel->Transform().SetPosition({0.25f * i, 0, 0});
        Step();
    }
    // Moved 2.5 m in a quarter metre per frame: a point per metre (and the first one).
    ASSERT_EQ(3, trail->PositionCount());
    EXPECT_EQ(glm::vec3(0), trail->GetPosition(0));
    EXPECT_EQ(glm::vec3(2, 0, 0), trail->GetPosition(2));

    // With emission off no new point can take the place of those that expire, and 0.6 s is longer
    // than the 0.5 s they live.
    trail->SetEmitting(false);
    StepSeconds(0.6f);
    EXPECT_EQ(0, trail->PositionCount()) << "points older than the trail time are gone";
    EXPECT_THROW(trail->GetPosition(0), std::out_of_range);
}

}  // namespace
}  // namespace Engine
