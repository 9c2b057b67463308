#include "game/templates/City.h"

#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/classification/Layers.h"
#include "foundation/classification/Tags.h"
#include "foundation/culling/LODGround.h"
#include "game/templates/Airfield.h"
#include "game/templates/CityFiretruck.h"
#include "game/templates/CityGarbage.h"
#include "game/templates/CityJobs.h"
#include "game/templates/CityMechTechnologies.h"
#include "game/templates/CityMechs.h"
#include "game/templates/CityRoads.h"
#include "game/templates/EffectTemplates.h"
#include "game/templates/Graybox.h"
#include "game/templates/HelicopterTemplates.h"
#include "game/templates/SceneServices.h"
#include "game/templates/SkateparkTemplates.h"
#include "game/templates/StreetPropTemplates.h"
#include "game/templates/StreetVehicleTemplates.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/physics/BoxCollider.h"
#include "platform/rendering/Light.h"
#include "platform/rendering/PrimitiveMeshes.h"
#include "vehicles/parking/CarSpawnPoint.h"
#include "vehicles/parking/EmptyCarSpawner.h"
#include "vehicles/parking/VehicleSpawner.h"

namespace App::Content {

glm::vec3 CityPlan::BlockCentre(int column, int row) {
    const float middle = static_cast<float>(BlocksPerSide - 1) / 2.0f;
    return {(static_cast<float>(column) - middle) * BlockPitch, 0.0f, (static_cast<float>(row) - middle) * BlockPitch};
}

float CityPlan::RoadLine(int k) {
    return (static_cast<float>(k) - static_cast<float>(BlocksPerSide) / 2.0f) * BlockPitch;
}

glm::vec3 Outward(Side side) {
    switch (side) {
    case Side::North: return {0.0f, 0.0f, 1.0f};
    case Side::South: return {0.0f, 0.0f, -1.0f};
    case Side::East: return {1.0f, 0.0f, 0.0f};
    case Side::West: return {-1.0f, 0.0f, 0.0f};
    }
    return {};
}

namespace {

using Engine::GameObject;
using Engine::PrimitiveMeshes;
using Engine::Transform;

namespace Palette {
constexpr glm::vec4 Asphalt{0.23f, 0.24f, 0.26f, 1.0f};
constexpr glm::vec4 Marking{0.88f, 0.88f, 0.82f, 1.0f};
constexpr glm::vec4 Pavement{0.60f, 0.59f, 0.56f, 1.0f};
constexpr glm::vec4 Grass{0.30f, 0.50f, 0.24f, 1.0f};
constexpr glm::vec4 Outskirts{0.42f, 0.47f, 0.30f, 1.0f};
constexpr glm::vec4 Trunk{0.38f, 0.26f, 0.16f, 1.0f};
constexpr glm::vec4 Canopy{0.16f, 0.36f, 0.15f, 1.0f};
constexpr glm::vec4 Wood{0.55f, 0.37f, 0.20f, 1.0f};
constexpr glm::vec4 Iron{0.20f, 0.21f, 0.23f, 1.0f};
constexpr glm::vec4 LampGlow{1.0f, 0.93f, 0.70f, 1.0f};
constexpr glm::vec4 Glass{0.18f, 0.24f, 0.32f, 1.0f};
constexpr glm::vec4 Brick{0.62f, 0.33f, 0.26f, 1.0f};
constexpr glm::vec4 Sand{0.78f, 0.69f, 0.52f, 1.0f};
constexpr glm::vec4 Slate{0.44f, 0.50f, 0.60f, 1.0f};
constexpr glm::vec4 Cream{0.86f, 0.83f, 0.74f, 1.0f};
constexpr glm::vec4 Graphite{0.36f, 0.37f, 0.41f, 1.0f};
constexpr glm::vec4 Teal{0.33f, 0.54f, 0.54f, 1.0f};
constexpr glm::vec4 Ochre{0.76f, 0.56f, 0.30f, 1.0f};
constexpr glm::vec4 White{0.90f, 0.90f, 0.92f, 1.0f};
constexpr glm::vec4 PoliceBlue{0.28f, 0.38f, 0.62f, 1.0f};
constexpr glm::vec4 SignRed{0.80f, 0.12f, 0.12f, 1.0f};
constexpr glm::vec4 SignBlue{0.15f, 0.25f, 0.75f, 1.0f};
constexpr glm::vec4 SignOrange{0.95f, 0.55f, 0.10f, 1.0f};
}  // namespace Palette

constexpr float RoadLevel = -CityPlan::KerbHeight;
constexpr float OutskirtsWidth = 30.0f;
// Road markings stand this little above the asphalt: enough for the depth buffer, too little to trip over.
constexpr float MarkingThickness = 0.02f;
constexpr float DashLength = 3.0f;
constexpr float DashGap = 3.0f;
constexpr float StoreyHeight = 3.5f;

constexpr int ParkColumn = 1;
constexpr int ParkRow = 1;
// The park's paths cross at its centre and meet the four streets around it at zebra crossings.
constexpr float ParkPathHalfWidth = 2.0f;
constexpr float ParkSquareHalfSize = 8.0f;
constexpr float LawnThickness = 0.04f;

// Degrees about Y that turn local +Z to the direction.
float YawTowards(const glm::vec3& direction) { return glm::degrees(std::atan2(direction.x, direction.z)); }

enum class SignShape { None, Band, Cross };

struct Sign {
    SignShape shape;
    glm::vec4 colour;
};

constexpr Sign NoSign{SignShape::None, {}};
constexpr Sign Band(const glm::vec4& colour) { return {SignShape::Band, colour}; }
constexpr Sign Cross(const glm::vec4& colour) { return {SignShape::Cross, colour}; }

struct BuildingPlan {
    const char* name;
    glm::vec2 centre;  // x, z
    glm::vec3 size;    // width (x), height, depth (z)
    glm::vec4 colour;
    // The street side: the sign hangs over the door there, and a spawn marker stands before it.
    Side front;
    Sign sign;
    std::string_view spawnTag;
};

// Every footprint keeps inside its block's pavement ring. The tall ones stand off the street north of the
// start, so that a first look from the square shows sky above the city.
constexpr BuildingPlan buildings[] = {
    // North-west block
    {"Hospital", {-56.0f, 47.0f}, {26.0f, 14.0f, 16.0f}, Palette::White, Side::South, Cross(Palette::SignRed),
     Tags::HospitalSpawnPosition},
    {"ClinicAnnex", {-66.0f, 66.0f}, {16.0f, 8.0f, 14.0f}, Palette::Cream, Side::North, NoSign, {}},
    {"FlatsNorthWest", {-46.0f, 66.0f}, {14.0f, 18.0f, 14.0f}, Palette::Brick, Side::North, NoSign, {}},
    // North block
    {"Cafe", {-11.0f, 44.0f}, {14.0f, 5.0f, 12.0f}, Palette::Ochre, Side::South, Band(Palette::SignOrange), {}},
    {"MarketHall", {10.0f, 45.0f}, {16.0f, 7.0f, 14.0f}, Palette::Sand, Side::South, Band(Palette::SignBlue), {}},
    {"ApartmentsNorth", {0.0f, 66.0f}, {34.0f, 16.0f, 14.0f}, Palette::Slate, Side::North, NoSign, {}},
    // North-east block
    {"PoliceStation", {56.0f, 46.0f}, {22.0f, 10.0f, 14.0f}, Palette::PoliceBlue, Side::South, Band(Palette::White),
     Tags::PoliceSpawnPosition},
    {"PoliceGarage", {68.0f, 66.0f}, {12.0f, 6.0f, 14.0f}, Palette::Graphite, Side::North, NoSign, {}},
    {"FlatsNorthEast", {46.0f, 66.0f}, {14.0f, 22.0f, 14.0f}, Palette::Teal, Side::North, NoSign, {}},
    // West block
    {"ApartmentsWest", {-64.0f, -8.0f}, {20.0f, 20.0f, 20.0f}, Palette::Sand, Side::West, NoSign, {}},
    {"CornerHouse", {-44.0f, 10.0f}, {12.0f, 12.0f, 14.0f}, Palette::Brick, Side::East, NoSign, {}},
    {"Workshop", {-64.0f, 12.0f}, {18.0f, 6.0f, 12.0f}, Palette::Graphite, Side::West, Band(Palette::SignOrange), {}},
    // East block
    {"Hotel", {60.0f, 4.0f}, {24.0f, 26.0f, 18.0f}, Palette::Cream, Side::West, Band(Palette::SignOrange), {}},
    {"KioskRow", {45.0f, -12.0f}, {12.0f, 5.0f, 10.0f}, Palette::Ochre, Side::West, Band(Palette::SignOrange), {}},
    // South-west block
    {"Offices", {-56.0f, -56.0f}, {16.0f, 34.0f, 16.0f}, Palette::Slate, Side::North, Band(Palette::SignBlue), {}},
    {"OfficeAnnex", {-42.0f, -42.0f}, {8.0f, 8.0f, 8.0f}, Palette::Graphite, Side::North, NoSign, {}},
    {"ParkingDeck", {-62.0f, -70.0f}, {24.0f, 6.0f, 8.0f}, Palette::Graphite, Side::South, NoSign, {}},
    // South block
    {"School", {0.0f, -48.0f}, {30.0f, 9.0f, 16.0f}, Palette::Brick, Side::North, Band(Palette::SignBlue), {}},
    {"Gym", {-10.0f, -67.0f}, {16.0f, 8.0f, 12.0f}, Palette::Teal, Side::South, NoSign, {}},
    {"Library", {10.0f, -67.0f}, {14.0f, 11.0f, 12.0f}, Palette::Sand, Side::South, NoSign, {}},
    // South-east block
    {"Shop", {46.0f, -44.0f}, {16.0f, 5.0f, 10.0f}, Palette::Cream, Side::North, Band(Palette::SignOrange), {}},
    {"ShopFlats", {66.0f, -44.0f}, {14.0f, 14.0f, 12.0f}, Palette::Brick, Side::North, NoSign, {}},
    {"Warehouse", {62.0f, -64.0f}, {24.0f, 10.0f, 20.0f}, Palette::Ochre, Side::South, NoSign, {}},
};

// Trees of the park's north-east quarter; the other quarters mirror them.
constexpr glm::vec2 parkTrees[] = {{5.0f, 11.0f}, {5.0f, 17.0f}, {11.0f, 15.0f}, {16.0f, 11.0f}, {15.0f, 5.0f}};
// Benches of that quarter beside the paths, facing them.
constexpr glm::vec2 parkBenches[] = {{ParkPathHalfWidth + 0.8f, 14.0f}, {14.0f, ParkPathHalfWidth + 0.8f}};
// Along every block side, from its middle: where the street lamps stand.
constexpr float streetLampOffsets[] = {-11.0f, 11.0f};

GameObject* MakeGroup(const char* name, Transform* parent, const glm::vec3& at = glm::vec3(0.0f)) {
    auto* group = GameObject::Create(name, parent);
    group->Transform().SetLocalPosition(at);
    return group;
}

// A drawn box with no collider: markings, glass, signs.
void AddBox(GameObject& owner, const glm::vec3& centre, const glm::vec3& size, const glm::vec4& colour) {
    AddGrayboxVisual(owner, PrimitiveMeshes::Box(), size, centre, colour);
}

// Seen from far off (a flight over the city), a plain ground reaches to the horizon; near the city it is left
// out, as the city's own ground and fields cover the view.
void BuildFarGround(Transform& city) {
    constexpr float FarGroundSize = 2000.0f;
    constexpr float ShownFrom = 150.0f;
    GameObject* farGround = MakeGroup("FarGround", &city, {0.0f, RoadLevel - 1.5f, 0.0f});
    AddGrayboxVisual(*farGround, PrimitiveMeshes::Box(), {FarGroundSize, 1.0f, FarGroundSize}, glm::vec3(0.0f),
                     Palette::Outskirts);
    if (Transform* visual = farGround->Transform().Find("Visual"))
        visual->GameObject().AddComponent<LODGround>()->dist_near = ShownFrom;
}

void BuildGround(Transform& city) {
    constexpr float e = CityPlan::HalfExtent;
    constexpr float w = OutskirtsWidth;
    const float y = RoadLevel - 0.5f;
    // Between the blocks the ground is the roads' asphalt; grass reaches out from the ring road.
    MakeStaticBox("Ground", &city, {0.0f, y, 0.0f}, {2.0f * e, 1.0f, 2.0f * e}, Palette::Asphalt);
    Transform& outskirts = MakeGroup("Outskirts", &city)->Transform();
    for (float s : {-1.0f, 1.0f}) {
        const float middle = s * (e + w / 2.0f);
        MakeStaticBox("Field", &outskirts, {0.0f, y, middle}, {2.0f * (e + w), 1.0f, w}, Palette::Outskirts);
        MakeStaticBox("Field", &outskirts, {middle, y, 0.0f}, {w, 1.0f, 2.0f * e}, Palette::Outskirts);
    }
    BuildFarGround(city);
}

// A point of road k: `along` the road and `across` it from its centre line.
glm::vec3 OnRoad(bool runsNorth, int k, float along, float across = 0.0f) {
    const float line = CityPlan::RoadLine(k) + across;
    return runsNorth ? glm::vec3(line, RoadLevel, along) : glm::vec3(along, RoadLevel, line);
}

// The size of a marking laid along a road.
glm::vec3 AlongRoad(bool runsNorth, float alongSize, float acrossSize) {
    return runsNorth ? glm::vec3(acrossSize, MarkingThickness, alongSize)
                     : glm::vec3(alongSize, MarkingThickness, acrossSize);
}

void AddMarking(GameObject& roads, const glm::vec3& onRoad, const glm::vec3& size) {
    AddBox(roads, onRoad + glm::vec3(0.0f, MarkingThickness / 2.0f, 0.0f), size, Palette::Marking);
}

// Where a path of the park meets road k: the position along the road of its zebra crossing.
std::optional<float> ParkCrossing(bool runsNorth, int k) {
    const int first = runsNorth ? ParkColumn : ParkRow;
    if (k != first && k != first + 1) return std::nullopt;
    const glm::vec3 park = CityPlan::BlockCentre(ParkColumn, ParkRow);
    return runsNorth ? park.z : park.x;
}

// Stripes as wide as the path, a metre apart from kerb to kerb.
void AddZebra(GameObject& roads, bool runsNorth, int k, float along) {
    constexpr float stripe = 0.5f;
    constexpr int count = static_cast<int>(CityPlan::RoadWidth) - 1;
    for (int i = 0; i < count; ++i) {
        const float across = static_cast<float>(i) - static_cast<float>(count - 1) / 2.0f;
        AddMarking(roads, OnRoad(runsNorth, k, along, across), AlongRoad(runsNorth, 2.0f * ParkPathHalfWidth, stripe));
    }
}

// Dashed centre lines between the crossroads, broken where a zebra crossing is.
void BuildRoadMarkings(Transform& city) {
    auto* roads = MakeGroup("RoadMarkings", &city);
    constexpr float period = DashLength + DashGap;
    const int dashes = static_cast<int>((CityPlan::BlockSize + DashGap) / period);
    for (bool runsNorth : {true, false})
        for (int k = 0; k <= CityPlan::BlocksPerSide; ++k) {
            const std::optional<float> crossing = ParkCrossing(runsNorth, k);
            if (crossing) AddZebra(*roads, runsNorth, k, *crossing);
            for (int block = 0; block < CityPlan::BlocksPerSide; ++block) {
                const glm::vec3 c = CityPlan::BlockCentre(block, block);
                const float middle = runsNorth ? c.z : c.x;
                const float first = middle - (static_cast<float>(dashes) * period - DashGap) / 2.0f + DashLength / 2.0f;
                for (int i = 0; i < dashes; ++i) {
                    const float along = first + static_cast<float>(i) * period;
                    if (crossing && std::abs(along - *crossing) < ParkPathHalfWidth + DashLength) continue;
                    AddMarking(*roads, OnRoad(runsNorth, k, along), AlongRoad(runsNorth, DashLength, 0.15f));
                }
            }
        }
}

// A street lamp on the pavement whose arm reaches over the road on the `outward` side; it breaks.
void MakeStreetLamp(Transform& parent, const glm::vec3& at, const glm::vec3& outward) {
    auto* lamp = Engine::Instantiate(*StreetLampTemplate(), at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &parent);
    lamp->SetName("StreetLamp");
    lamp->Transform().SetLocalEulerAngles({0.0f, YawTowards(outward), 0.0f});
}

void AddWindowRows(GameObject& building, const glm::vec3& size) {
    // Bands of glass round every storey above the ground floor that has its full height of wall, standing a
    // little proud of the walls.
    for (float base = StoreyHeight; base + 3.0f < size.y; base += StoreyHeight)
        AddBox(building, {0.0f, base + 1.6f - size.y / 2.0f, 0.0f}, {size.x + 0.06f, 1.3f, size.z + 0.06f},
               Palette::Glass);
}

// Flat on the front wall over the door, below the first row of windows.
void AddSign(GameObject& building, const BuildingPlan& plan, const glm::vec3& front, float halfDepth) {
    constexpr float thickness = 0.1f, level = 3.2f;
    const glm::vec3 at = front * (halfDepth + thickness / 2.0f) + glm::vec3(0.0f, level - plan.size.y / 2.0f, 0.0f);
    const glm::vec3 across = glm::vec3(1.0f, 0.0f, 1.0f) - glm::abs(front);
    const auto face = [&](float width, float height) {
        return glm::abs(front) * thickness + across * width + glm::vec3(0.0f, height, 0.0f);
    };
    switch (plan.sign.shape) {
    case SignShape::None: break;
    case SignShape::Band: AddBox(building, at, face(glm::dot(across, plan.size) * 0.6f, 0.9f), plan.sign.colour); break;
    case SignShape::Cross:
        AddBox(building, at, face(2.4f, 0.8f), plan.sign.colour);
        AddBox(building, at, face(0.8f, 2.4f), plan.sign.colour);
        break;
    }
}

// From the building's centre to its front wall.
float HalfDepth(const BuildingPlan& plan) { return glm::dot(glm::abs(Outward(plan.front)), plan.size) / 2.0f; }

void BuildBuildings(Transform& city) {
    Transform& group = MakeGroup("Buildings", &city)->Transform();
    for (const BuildingPlan& plan : buildings) {
        const glm::vec3 centre{plan.centre.x, 0.0f, plan.centre.y};
        auto* building = MakeStaticBox(plan.name, &group, centre + glm::vec3(0.0f, plan.size.y / 2.0f, 0.0f),
                                       plan.size, plan.colour);
        // Walls the player can climb, and over their top edge onto the roof.
        building->SetLayer(Layers::Climbable);
        AddWindowRows(*building, plan.size);
        const glm::vec3 front = Outward(plan.front);
        AddSign(*building, plan, front, HalfDepth(plan));
    }
}

void PlaceSpawnMarkers() {
    for (const BuildingPlan& plan : buildings) {
        if (plan.spawnTag.empty()) continue;
        const glm::vec3 front = Outward(plan.front);
        MakeMarker(plan.spawnTag, glm::vec3(plan.centre.x, 0.0f, plan.centre.y) + front * (HalfDepth(plan) + 1.5f));
    }
}

void MakeTree(Transform& parent, const glm::vec3& at) {
    constexpr float trunkHeight = 2.6f, canopy = 3.6f;
    auto* tree = GameObject::Create("Tree", &parent);
    tree->Transform().SetLocalPosition(at);
    auto* trunk = tree->AddComponent<Engine::BoxCollider>();
    trunk->SetSize({0.4f, trunkHeight, 0.4f});
    trunk->SetCenter({0.0f, trunkHeight / 2.0f, 0.0f});
    AddGrayboxVisual(*tree, PrimitiveMeshes::Cylinder(), {0.35f, trunkHeight / 2.0f, 0.35f},
                     {0.0f, trunkHeight / 2.0f, 0.0f}, Palette::Trunk);
    AddGrayboxVisual(*tree, PrimitiveMeshes::Sphere(), glm::vec3(canopy), {0.0f, trunkHeight + canopy * 0.35f, 0.0f},
                     Palette::Canopy);
}

// A bench whose sitter looks along `facing`.
void MakeBench(Transform& parent, const glm::vec3& at, const glm::vec3& facing) {
    constexpr float length = 1.8f, seatHeight = 0.45f, depth = 0.5f;
    auto* bench = GameObject::Create("Bench", &parent);
    bench->Transform().SetLocalPosition(at);
    bench->Transform().SetLocalEulerAngles({0.0f, YawTowards(facing), 0.0f});
    auto* body = bench->AddComponent<Engine::BoxCollider>();
    body->SetSize({length, 0.9f, depth});
    body->SetCenter({0.0f, 0.45f, 0.0f});
    AddBox(*bench, {0.0f, seatHeight, 0.0f}, {length, 0.06f, depth}, Palette::Wood);
    AddBox(*bench, {0.0f, seatHeight + 0.25f, -depth / 2.0f}, {length, 0.35f, 0.05f}, Palette::Wood);
    for (float x : {-0.75f, 0.75f})
        AddBox(*bench, {x, seatHeight / 2.0f, 0.0f}, {0.06f, seatHeight, depth - 0.05f}, Palette::Iron);
}

// A lamp of the park's square: a lit globe on a short post, one of the city's few real lights.
void MakeSquareLamp(Transform& parent, const glm::vec3& at) {
    constexpr float height = 3.8f;
    auto* lamp = GameObject::Create("SquareLamp", &parent);
    lamp->SetTag(Tags::Lamp);
    lamp->Transform().SetLocalPosition(at);
    auto* post = lamp->AddComponent<Engine::BoxCollider>();
    post->SetSize({0.2f, height, 0.2f});
    post->SetCenter({0.0f, height / 2.0f, 0.0f});
    AddGrayboxVisual(*lamp, PrimitiveMeshes::Cylinder(), {0.14f, height / 2.0f, 0.14f}, {0.0f, height / 2.0f, 0.0f},
                     Palette::Iron);
    AddGrayboxVisual(*lamp, PrimitiveMeshes::Sphere(), glm::vec3(0.5f), {0.0f, height + 0.2f, 0.0f}, Palette::LampGlow);
    auto* glow = GameObject::Create("Light", &lamp->Transform());
    glow->Transform().SetLocalPosition({0.0f, height + 0.2f, 0.0f});
    auto* light = glow->AddComponent<Engine::Light>();
    light->SetType(Engine::LightType::Point);
    light->SetColor(Palette::LampGlow);
    light->SetIntensity(0.35f);
    light->SetRange(10.0f);
}

// Lawns in the four quarters, leaving paved paths along both axes and a square in the middle.
void BuildPark(Transform& city) {
    const glm::vec3 centre = CityPlan::BlockCentre(ParkColumn, ParkRow);
    auto* park = MakeGroup("Park", &city, centre);
    Transform& at = park->Transform();
    MakeStaticBox("Pavement", &at, {0.0f, RoadLevel / 2.0f, 0.0f},
                  {CityPlan::BlockSize, CityPlan::KerbHeight, CityPlan::BlockSize}, Palette::Pavement);
    constexpr float inner = CityPlan::BlockSize / 2.0f - CityPlan::PavementWidth;
    constexpr float p = ParkPathHalfWidth, q = ParkSquareHalfSize;
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f}) {
            const glm::vec3 mirror{sx, 1.0f, sz};
            MakeStaticBox("Lawn", &at, mirror * glm::vec3((p + inner) / 2.0f, LawnThickness / 2.0f, (q + inner) / 2.0f),
                          {inner - p, LawnThickness, inner - q}, Palette::Grass);
            MakeStaticBox("Lawn", &at, mirror * glm::vec3((q + inner) / 2.0f, LawnThickness / 2.0f, (p + q) / 2.0f),
                          {inner - q, LawnThickness, q - p}, Palette::Grass);
            for (const glm::vec2& t : parkTrees)
                MakeTree(at, mirror * glm::vec3(t.x, LawnThickness, t.y));
            for (const glm::vec2& b : parkBenches) {
                const glm::vec3 place = mirror * glm::vec3(b.x, LawnThickness, b.y);
                // Towards the nearer path.
                const glm::vec3 facing = b.x < b.y ? glm::vec3(-sx, 0.0f, 0.0f) : glm::vec3(0.0f, 0.0f, -sz);
                MakeBench(at, place, facing);
            }
            MakeSquareLamp(at, mirror * glm::vec3(q - 1.5f, 0.0f, q - 1.5f));
        }
}

void BuildBlocks(Transform& city) {
    Transform& blocks = MakeGroup("Blocks", &city)->Transform();
    Transform& lamps = MakeGroup("StreetLamps", &city)->Transform();
    constexpr float lampInset = 0.6f;
    for (int column = 0; column < CityPlan::BlocksPerSide; ++column)
        for (int row = 0; row < CityPlan::BlocksPerSide; ++row) {
            const glm::vec3 centre = CityPlan::BlockCentre(column, row);
            if (column != ParkColumn || row != ParkRow)
                MakeStaticBox("Block", &blocks, centre + glm::vec3(0.0f, RoadLevel / 2.0f, 0.0f),
                              {CityPlan::BlockSize, CityPlan::KerbHeight, CityPlan::BlockSize}, Palette::Pavement);
            for (Side side : {Side::North, Side::South, Side::East, Side::West}) {
                const glm::vec3 outward = Outward(side);
                const glm::vec3 tangent{outward.z, 0.0f, -outward.x};
                const glm::vec3 sideMiddle = centre + outward * (CityPlan::BlockSize / 2.0f - lampInset);
                for (float offset : streetLampOffsets) MakeStreetLamp(lamps, sideMiddle + tangent * offset, outward);
            }
        }
}

void MakeSun(Transform& city) {
    auto* sun = GameObject::Create("Sun", &city);
    sun->Transform().SetEulerAngles({50.0f, -30.0f, 0.0f});
    auto* light = sun->AddComponent<Engine::Light>();
    light->SetType(Engine::LightType::Directional);
    light->SetIntensity(1.0f);
    // So that one can tell whether a character stands on the ground or is in the air.
    light->SetShadows(Engine::LightShadows::Soft);
}

// Parked cars stand in the kerb lane, this far from a road's centre line, facing the way the lane drives.
constexpr float ParkingLaneOffset = CityPlan::RoadWidth / 2.0f - 1.2f;
// Along each road beside the park, on both sides: near the zebra crossing, well clear of the crossroads, as a car
// leaving a turn is still straightening out for several metres and would brush one parked just past the turn.
constexpr float parkingSpotsAlong[] = {-60.0f, -6.5f, 6.5f, 60.0f};
// Two motorbikes take the place of the cars north of the zebra crossing on both kerbs of the road west of the
// park, further up: narrow, they leave room beside them for a car coming out of the crossroads.
constexpr float CarSpotReplacedByMotorbike = 6.5f;
constexpr float MotorbikeSpotsAlong = 12.0f;
constexpr const char* MotorbikeId = "Motorbike";

// The parking spots along the two roads beside the park, and the spawner that keeps cars on them around the
// player; the vehicles come from the catalogue, which the scene makes after the city.
void PlaceParkingSpots() {
    Engine::GameObject::Create("VehicleSpawner")->AddComponent<Vehicles::VehicleSpawner>();
    auto* parking = GameObject::Create("EmptyCarSpawner");
    parking->SetActive(false);
    for (int k : {ParkColumn, ParkColumn + 1})
        for (float side : {-1.0f, 1.0f})
            for (float along : parkingSpotsAlong) {
                const bool motorbike = k == ParkColumn && along == CarSpotReplacedByMotorbike;
                auto* spot = GameObject::Create("ParkingSpot", &parking->Transform());
                spot->Transform().SetPosition(
                    OnRoad(true, k, motorbike ? MotorbikeSpotsAlong : along, side * ParkingLaneOffset));
                // Traffic keeps to the right: north on the east half of a road, south on the west half.
                spot->Transform().SetEulerAngles({0.0f, side > 0.0f ? 0.0f : 180.0f, 0.0f});
                auto* point = spot->AddComponent<Vehicles::CarSpawnPoint>();
                if (motorbike) point->vehicleID = MotorbikeId;
            }
    parking->AddComponent<Vehicles::EmptyCarSpawner>();
    parking->SetActive(true);
}

// A bicycle stands on the park's path a few steps from where the player starts, so that he meets it first.
constexpr glm::vec3 ParkBicycleAt{-2.5f, 0.0f, -4.0f};
// The gyroboard beside it, on the same path.
constexpr glm::vec3 ParkGyroboardAt{-5.5f, 0.0f, -4.0f};

// The skatepark fills the free corner of the west block: its vert ramp's coping runs along the north edge, the
// face looking south over a run-up, and the boards wait at the south end, facing the ramp.
constexpr glm::vec3 SkateparkRampAt{-44.0f, 0.0f, -1.0f};
constexpr glm::vec3 SkateparkBoardsAt[] = {{-45.0f, 0.0f, -16.0f}, {-42.0f, 0.0f, -16.0f}};

void PlaceStreetVehicles() {
    const glm::quat facingNorth(1.0f, 0.0f, 0.0f, 0.0f);
    Engine::Instantiate(*BicycleTemplate(), ParkBicycleAt, facingNorth);
    Engine::Instantiate(*GyroboardTemplate(), ParkGyroboardAt, facingNorth);
    for (const glm::vec3& at : SkateparkBoardsAt) Engine::Instantiate(*SkateboardTemplate(), at, facingNorth);
}

}  // namespace

void BuildCity() {
    BuildCityView();
    PlaceSpawnMarkers();
    BuildCityRoads();
    PlaceParkingSpots();
    PlaceStreetVehicles();
    PlaceHelicopter();
    PlaceFiretruck();
    PlaceGarbageJob();
    PlaceAirfield();
    BuildEffectServices();
    BuildEmergencyServices();
    PlaceVehicleJobs();
    PlaceMechs();
}

void BuildCityView() {
    Transform& city = GameObject::Create("City")->Transform();
    BuildGround(city);
    BuildRoadMarkings(city);
    BuildBlocks(city);
    BuildPark(city);
    BuildBuildings(city);
    BuildVertRamp(city, SkateparkRampAt, 180.0f);
    MakeSun(city);
}

}  // namespace App::Content
