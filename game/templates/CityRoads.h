#pragma once

namespace App::Content {

// The city's road network, laid on the grid the city is built from: a two-way road between every two
// neighbouring crossroads, and at each crossroads a lane from every arriving lane into every leaving one but
// its own way back, with the right of way given by a fixed order of the arriving directions. Also the traffic
// services that drive on it: the register of AI cars and the spawn-position search.
void BuildCityRoads();

}  // namespace App::Content
