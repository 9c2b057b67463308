#pragma once

#include <memory>

namespace Engine {
class GameObject;
class Template;
}  // namespace Engine

namespace App::Content {

// The pick-ups the city's factories make: a small floating shape in a trigger the player walks into, tagged
// for the player's collector.
const std::shared_ptr<Engine::Template>& MoneyPickupTemplate();
const std::shared_ptr<Engine::Template>& HealBoxTemplate();
const std::shared_ptr<Engine::Template>& ArmorPickupTemplate();

// What an assembled player shows and sounds of its pick-ups: the armor vest on its chest, shown while armor is
// left, and the sounds of taking money, a heal box, an armor and ammunition.
void FitPickupGear(Engine::GameObject& player);

}  // namespace App::Content
