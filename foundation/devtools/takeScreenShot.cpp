/*
 * Builds a file name from the product name, the configured size and a stored counter, then
 * captures the screen. The counter is read before the capture and advanced only after it returns
 * without an exception.
 */
#include "foundation/devtools/takeScreenShot.h"

#include <exception>

#include "platform/core/Debug.h"
#include "platform/input/Input.h"
#include "platform/rendering/ScreenCapture.h"
#include "platform/store/KeyValueStore.h"
#include "platform/system/SystemInfo.h"

namespace App {

void takeScreenShot::Update() {
    if (Engine::Input::GetKeyDown(key)) TakeShot();
}

void takeScreenShot::TakeShot() {
    resolution = std::to_string(width) + "X" + std::to_string(height);
    Engine::KeyValueStore& store = Engine::Store();
    const int number = store.GetInt(NumberKey, 0);
    // With number 3 and the default size, the name ends in "_ScreenShot-1280X720-3.png". A store
    // without the key gives 0 for the first shot.
    const std::string fileName =
        Engine::SystemInfo::ProductName() + "_ScreenShot-" + resolution + "-" + std::to_string(number) + ".png";
    try {
        Engine::ScreenCapture::CaptureScreenshot(fileName);
    } catch (const std::exception& e) {
        // The number stays, so that the next shot takes the one this shot could not use.
        Engine::Debug::LogError("Screenshot '{0}' could not be written: {1}", fileName, e.what());
        return;
    }
    // Must stay after the capture; advancing earlier would skip a number on failure.
    store.SetInt(NumberKey, number + 1);
    Engine::Debug::Log("takenShot with {0}", resolution);
}

}  // namespace App
