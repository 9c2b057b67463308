/*
 * Reads the saved graphics level at start and hands it to Apply, which turns it into terrain
 * settings through a small table. Start needs the save service first and a terrain second; if
 * either is absent, it returns without changing any terrain.
 */
#include "foundation/culling/qualityTerrain.h"

#include "foundation/save/SaveEntities.h"
#include "foundation/services/ServiceLocator.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/rendering/Terrain.h"

namespace App {

namespace {
struct TerrainDetail {
    float detailObjectDistance;
    float detailObjectDensity;
    float treeBillboardDistance;
    float heightmapPixelError;
};

// Levels 1, 2 and 3.
constexpr TerrainDetail DetailByLevel[] = {
    {20.0f, 0.01f, 0.0f, 100.0f},
    {40.0f, 0.05f, 25.0f, 50.0f},
    {80.0f, 0.1f, 50.0f, 20.0f},
};

constexpr float LowestPixelError = 150.0f;
}  // namespace

void qualityTerrain::Apply(Engine::Terrain& terrain, int level) {
    // Also guards the table index below. The detail and billboard distances are not written on
    // this path.
    if (level < 1 || level > 3) {
        terrain.SetHeightmapPixelError(LowestPixelError);
        terrain.SetDrawTreesAndFoliage(false);
        return;
    }
    // Levels count from 1 and the table from 0: level 2 reads row 1, giving distance 40, density
    // 0.05, billboards from 25 and pixel error 50.
    const TerrainDetail& detail = DetailByLevel[level - 1];
    terrain.SetDetailObjectDistance(detail.detailObjectDistance);
    terrain.SetDetailObjectDensity(detail.detailObjectDensity);
    terrain.SetTreeBillboardDistance(detail.treeBillboardDistance);
    terrain.SetHeightmapPixelError(detail.heightmapPixelError);
    // Set explicitly, because an earlier call with a level outside the table may have switched it
    // off.
    terrain.SetDrawTreesAndFoliage(true);
}

void qualityTerrain::Start() {
    auto* saves = ServiceLocator::Get<SaveSystem::SaveEntities>(true);
    if (!saves) return;
    settingsSave = &saves->SettingsSave();
    // Stored before the terrain check, so QualityLevel() reports the saved level even on an object
    // without a terrain.
    qualityLevel = static_cast<int>(settingsSave->graphicQuality);
    terrain = GetComponent<Engine::Terrain>();
    if (!terrain) {
        Engine::Debug::LogError("qualityTerrain on '{0}' has no terrain to set.", GameObject().Name());
        return;
    }
    Apply(*terrain, qualityLevel);
}

}  // namespace App
