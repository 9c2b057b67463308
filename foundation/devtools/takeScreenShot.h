#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/input/KeyCode.h"

namespace App {

// A screenshot key for testers: each press writes the screen to a numbered PNG file. The number runs on
// across runs in the store under "number", so a new run never overwrites an earlier shot.
class takeScreenShot : public Engine::Behaviour {
public:
    static constexpr const char* NumberKey = "number";

    Engine::KeyCode key = Engine::KeyCode::G;
    // Only name the file; the capture has the screen's own size.
    int width = 1280;
    int height = 720;
    // "1280X720", set by the last shot.
    std::string resolution;

    void Update() override;

private:
    void TakeShot();
};

}  // namespace App
