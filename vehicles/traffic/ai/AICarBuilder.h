#pragma once

namespace Engine {
class GameObject;
}

namespace App::Vehicles {

// The size of a car's body, which places its obstacle box and rays.
struct AICarBody {
    float length = 4.4f;
    float width = 1.8f;
    // Height of the rays and of the box's centre above the car's origin (on the ground).
    float sensorHeight = 0.7f;
};

// Gives a car the parts to drive itself in traffic: the AI child (road seeker, lane-following and targeting
// drivers, modes handler, AI car controller, manual controller, skid brake, stuck manager), the obstacle box
// ahead and the six navigation rays, and links the stuck manager from the car's hub. The car root must carry
// its rigid body, its drive (an IVehicleController) and its hub; built inactive or before the car is created.
class AICarBuilder {
public:
    // The car's obstacle-box object grows by scaling this parent.
    static constexpr const char* BoxHolderName = "AICarBox";
    static constexpr const char* AIObjectName = "AI";

    static Engine::GameObject& AddDrivingAI(Engine::GameObject& car, const AICarBody& body);
};

}  // namespace App::Vehicles
