#pragma once

namespace App {

// Physics layer numbers; a mask of a layer is 1 << layer.
class Layers {
public:
    static constexpr int Default = 0;
    static constexpr int IgnoreRaycast = 2;
    static constexpr int UI = 5;
    static constexpr int TrafficNode = 8;
    static constexpr int Impact = 10;
    static constexpr int Player = 11;
    static constexpr int Enemy = 12;
    static constexpr int Climbable = 13;
    static constexpr int Ground = 20;
};

}  // namespace App
