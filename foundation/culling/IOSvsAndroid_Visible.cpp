/*
 * Applies the scene's Android flag once, on creation, to the whole object.
 */
#include "foundation/culling/IOSvsAndroid_Visible.h"

#include "platform/core/GameObject.h"

namespace App {

void IOSvsAndroid_Visible::OnCreate() { Enabled(Android); }

void IOSvsAndroid_Visible::Enabled(bool akce) { GameObject().SetActive(akce); }

}  // namespace App
