/*
 * Finds the current world's ad networks and advances video ads by unscaled time, so pausing cannot
 * stall them.
 */
#include "platform/ads/AdNetworks.h"

#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace Engine {

AdNetworks::AdNetworks(World&) {}

AdNetworks& AdNetworks::Current() { return World::Current().Module<AdNetworks>(); }

void AdNetworks::EndOfFrame(float) { video.Advance(Time::UnscaledDeltaTime()); }

}  // namespace Engine
