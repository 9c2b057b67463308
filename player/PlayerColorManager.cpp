/*
 * Switches a character's body to one of its materials by index, and remembers the index even
 * without a renderer.
 */
#include "player/PlayerColorManager.h"

#include "platform/rendering/Material.h"
#include "platform/rendering/Renderer.h"

namespace App::Player {

void PlayerColorManager::SetColorIndex(int index) {
    if (index < 0 || index >= static_cast<int>(materials.size())) return;
    colorIndex = index;
    if (_renderer) _renderer->SetSharedMaterial(materials[static_cast<std::size_t>(index)]);
}

}  // namespace App::Player
