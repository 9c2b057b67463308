#pragma once

#include <memory>

namespace Engine {
class Template;
}

namespace App::Content {

// The flamethrower: a graybox tank and nozzle whose flame is a trigger volume stretched to the flame's length, with
// the flames' particles along it.
const std::shared_ptr<Engine::Template>& FlamethrowerTemplate();
// The beam gun: a graybox body whose beam is a long thin glowing rod, shown while the trigger is held, carrying the
// frost that freezes people and paralyses vehicles.
const std::shared_ptr<Engine::Template>& BeamTemplate();

}  // namespace App::Content
