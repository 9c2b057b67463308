#pragma once

#include <memory>

namespace App {
class GunPrefabsScriptableObject;
}

namespace App::Content {

// The run's gun catalogue: the gun, ammunition pick-up and throwable templates, listed with their gun types.
// It lives for the whole run, so its sorted lookups are built once.
const std::shared_ptr<GunPrefabsScriptableObject>& GunCatalogue();

// The scene's template catalogues: the vehicle templates by catalogue id and the gun catalogue. Made after the
// save tree, whose graphics level picks the vehicles' variants.
void BuildCatalogues();

}  // namespace App::Content
