/*
 * Builds the shared kinds and masks when its component is created.
 */
#include "foundation/classification/WhoIsInitializer.h"

#include "foundation/classification/WhoIs.h"

namespace App {

void WhoIsInitializer::OnCreate() { WhoIs::Initialize(); }

}  // namespace App
