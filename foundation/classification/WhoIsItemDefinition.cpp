/*
 * Builds an entity kind from its tags; the single-tag constructor turns its tag into a list and
 * delegates to the other.
 */
#include "foundation/classification/WhoIsItemDefinition.h"

namespace App {

WhoIsItemDefinition::WhoIsItemDefinition(std::string rootTag, const std::string& childTag, bool hasColliderOnRoot)
    : WhoIsItemDefinition(std::move(rootTag),
                          childTag.empty() ? std::vector<std::string>{} : std::vector<std::string>{childTag},
                          hasColliderOnRoot) {}

WhoIsItemDefinition::WhoIsItemDefinition(std::string rootTag, std::vector<std::string> childTags,
                                         bool hasColliderOnRoot)
    : rootTag(std::move(rootTag)), childTags(std::move(childTags)) {
    // Reads the member because the parameter has been moved from. Without child tags the flag
    // becomes true even if false was passed; otherwise no collider could match the kind.
    this->hasColliderOnRoot = hasColliderOnRoot || this->childTags.empty();
}

}  // namespace App
