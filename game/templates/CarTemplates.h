#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class AudioSource;
class GameObject;
class Template;
}  // namespace Engine

namespace App::Vehicles {
class WheelEffects;
}

namespace App::Content {

// The city's road cars, graybox: a body, four wheels that turn and steer, doors, handles and seats for the
// drivers, engine sound, skid effects, brake lights, and a siren light bar on the police car and the
// ambulance. Each is listed in the vehicle catalogue under its id ("Sedan", "Hatchback", "Coupe", "Taxi",
// "PoliceSedan", "Ambulance").
const std::vector<std::string_view>& CarIds();

// High: the body's pieces dent. Low: the low graphics level's car, whose body does not dent; it is only
// flattened by a tank rolling over it.
enum class CarDetail { High, Low };

// The car of that id, made once and kept (a template's identity is its address); none for another id. Every
// car's engine burns when it is badly damaged, and at zero health it explodes into a charred wreck that is
// gone after 45 s; its wheels dent the bodies of other cars they roll onto.
const std::shared_ptr<Engine::Template>& CarTemplate(std::string_view id, CarDetail detail = CarDetail::High);

// A vehicle's sound on the holder, heard where the vehicle is (full from 3 m, gone at 80 m); it plays only when
// asked. The cars and the motorbike make theirs with it.
Engine::AudioSource* AddVehicleSound(Engine::GameObject& holder, const char* clipPath, bool loop = false);

// A skidding tyre's smoke and the dark mark it leaves on the road, on the wheel's object. The cars and the
// motorbike make theirs with it.
Vehicles::WheelEffects* AddWheelEffects(Engine::GameObject& wheel);

// Registers every car at its catalogue resource paths ("Vehicles/<id>" and the low-quality
// "Vehicles/<id>Simple"), so that the catalogue finds them, and the material of a squashed car that burned
// out ("BurnedMaterial").
void RegisterCarTemplates();

}  // namespace App::Content
