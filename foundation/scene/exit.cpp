/*
 * Passes the quit request straight on to the platform layer.
 */
#include "foundation/scene/exit.h"

#include "platform/system/SystemInfo.h"

namespace App {

void exit::Exit() { Engine::SystemInfo::Quit(); }

}  // namespace App
