#pragma once

namespace Engine {
class GameObject;
}

namespace App::Content {

// Gives a road car of that body size the parts to drive itself in traffic: the AI stack on its "AI" child,
// the obstacle box ahead and the navigation rays. Every road car carries them, so that whoever the car is
// handed to (the traffic spawner, an AI driver getting in) finds them; they are off until the car's mode switch
// hands it to the AI. Called by the car recipe before it adds that switch, which looks the AI up when created.
void AddTrafficDriving(Engine::GameObject& car, float length, float width, float bodyHeight);

}  // namespace App::Content
