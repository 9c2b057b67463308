/*
 * Stores a terrain's detail settings on a component and hands them back through plain getters and
 * setters. It draws nothing itself, so whoever draws must read the values.
 */
#pragma once

#include "platform/core/Component.h"

namespace Engine {

// The detail settings of a terrain that the game sets by graphics quality; the back end draws with them.
class Terrain final : public Behaviour {
public:
    float DetailObjectDistance() const { return detailObjectDistance; }
    // Like the other setters here, it takes the value as given: nothing is clamped and nobody is
    // told, so a reader must ask again to see a change.
    void SetDetailObjectDistance(float value) { detailObjectDistance = value; }
    float DetailObjectDensity() const { return detailObjectDensity; }
    void SetDetailObjectDensity(float value) { detailObjectDensity = value; }
    float TreeBillboardDistance() const { return treeBillboardDistance; }
    void SetTreeBillboardDistance(float value) { treeBillboardDistance = value; }
    float HeightmapPixelError() const { return heightmapPixelError; }
    void SetHeightmapPixelError(float value) { heightmapPixelError = value; }
    bool DrawTreesAndFoliage() const { return drawTreesAndFoliage; }
    void SetDrawTreesAndFoliage(bool value) { drawTreesAndFoliage = value; }

private:
    float detailObjectDistance = 80.0f;
    float detailObjectDensity = 1.0f;
    float treeBillboardDistance = 50.0f;
    float heightmapPixelError = 5.0f;
    bool drawTreesAndFoliage = true;
};

}  // namespace Engine
