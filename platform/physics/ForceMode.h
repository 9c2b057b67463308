#pragma once

namespace Engine {

// How AddForce and its kin read their vector: a force (N) or an acceleration (m/s²) act over the next fixed
// step; an impulse (N·s) or a velocity change (m/s) act at once.
enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

}  // namespace Engine
