#pragma once

namespace App::Content {

// The garbage job in the city: a garbage truck parked on the road east of the park, containers on the
// pavements of the blocks around the park (each able to burn into a wreck and come back), a landfill on the
// field east of the ring road, the load gauge on the HUD and the job-mission service the job runs on.
void PlaceGarbageJob();

}  // namespace App::Content
