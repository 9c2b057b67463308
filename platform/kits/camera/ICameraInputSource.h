#pragma once

namespace Engine {

// Where a camera rig reads its look input from.
class ICameraInputSource {
public:
    virtual ~ICameraInputSource() = default;
    virtual bool IsEnabled() const = 0;
    virtual float ViewX() const = 0;
    virtual float ViewY() const = 0;
    virtual bool IsViewingActivated() const = 0;
};

}  // namespace Engine
