#pragma once

#include <memory>

namespace Engine {
class Template;
}

namespace App::Content {

// The pick-ups the city's factories make: a small floating shape in a trigger the player walks into, tagged
// for the player's collector.
const std::shared_ptr<Engine::Template>& MoneyPickupTemplate();
const std::shared_ptr<Engine::Template>& HealBoxTemplate();
const std::shared_ptr<Engine::Template>& ArmorPickupTemplate();

}  // namespace App::Content
