/*
 * Draws the border box through GizmoUtils, relative to this component's transform.
 */
#include "foundation/scene/SceneBorders.h"

#include "foundation/devtools/GizmoUtils.h"

namespace App::Util {

void SceneBorders::OnDrawGizmosSelected() const { GizmoUtils::DrawBounds(Transform(), borders.Bounds, borders.Color); }

}  // namespace App::Util
