/*
 * Runs the static WhoIs::Initialize when this component is created.
 */
#include "foundation/WhoIsInitializer.h"

#include "foundation/WhoIs.h"

namespace App {

void WhoIsInitializer::OnCreate() { WhoIs::Initialize(); }

}  // namespace App
