#pragma once

#include <string>
#include <vector>

namespace App {

// One entity kind: the tag of its root object and the tags of collider objects below the root that stand
// for it. Kinds are compared by identity.
class WhoIsItemDefinition {
public:
    // An empty childTag gives no child tags.
    WhoIsItemDefinition(std::string rootTag, const std::string& childTag, bool hasColliderOnRoot);
    WhoIsItemDefinition(std::string rootTag, std::vector<std::string> childTags, bool hasColliderOnRoot);
    WhoIsItemDefinition(const WhoIsItemDefinition&) = delete;
    WhoIsItemDefinition& operator=(const WhoIsItemDefinition&) = delete;

    const std::string& RootTag() const { return rootTag; }
    const std::vector<std::string>& ChildTags() const { return childTags; }
    bool HasChild() const { return !childTags.empty(); }
    // A collider on the root object itself stands for the entity; always so for a kind without child tags.
    bool HasColliderOnRoot() const { return hasColliderOnRoot; }

private:
    std::string rootTag;
    std::vector<std::string> childTags;
    bool hasColliderOnRoot;
};

}  // namespace App
