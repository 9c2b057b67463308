#pragma once

#include <memory>
#include <string_view>
#include <vector>

namespace Engine {
class Template;
}

namespace App::Content {

// The city's road cars, graybox: a body, four wheels that turn and steer, doors, handles and seats for the
// drivers, engine sound, skid effects, brake lights, and a siren light bar on the police car and the
// ambulance. Each is listed in the vehicle catalogue under its id ("Sedan", "Hatchback", "Coupe", "Taxi",
// "PoliceSedan", "Ambulance").
const std::vector<std::string_view>& CarIds();
// The car of that id, made once and kept (a template's identity is its address); none for another id.
const std::shared_ptr<Engine::Template>& CarTemplate(std::string_view id);

// Registers every car at its catalogue resource paths ("Vehicles/<id>" and the low-quality
// "Vehicles/<id>Simple", the same car while bodies do not deform), so that the catalogue finds them.
void RegisterCarTemplates();

}  // namespace App::Content
