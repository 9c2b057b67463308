/*
 * Builds the tables by which parameters and states are found from a hash, and refuses inconsistent
 * definitions while doing so. The constructor hashes the names, fills one parameter map and a pair
 * of state maps per layer, then walks the clips of the states to learn which float parameters
 * their curves drive. The lookups only read these tables, and they answer -1 for a miss instead of
 * throwing. Load obtains controllers through Resources, with a loader that is handed FromJson,
 * which delegates to the parser.
 */
#include "platform/animation/AnimatorController.h"

#include <algorithm>

#include "platform/animation/AnimationClip.h"
#include "platform/animation/AnimationDataError.h"
#include "platform/animation/AnimationJson.h"
#include "platform/animation/AnimatorHash.h"
#include "platform/animation/BlendTree.h"
#include "platform/animation/ControllerParser.h"

namespace Engine {

namespace {

// Descends into nested trees depth first. A clip used by several children is listed once per use,
// which the constructor tolerates because it filters repeated parameter indexes. The pointers are
// borrowed from the tree, which must outlive the list.
void CollectClips(const BlendTree& tree, std::vector<const AnimationClip*>& out) {
    for (const auto& child : tree.Children()) {
        if (child.clip) out.push_back(child.clip.get());
        if (child.tree) CollectClips(*child.tree, out);
    }
}

}  // namespace

AnimatorController::AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                                       std::vector<AnimatorLayerDefinition> layers)
    : name(std::move(name)), parameters(std::move(parameters)), layers(std::move(layers)) {
    // The constructor's arguments hide the members of the same name and have been moved from by
    // now, so the body has to reach the stored values through this->.
    std::string context = "controller '" + this->name + "'";
    for (int i = 0; i < static_cast<int>(this->parameters.size()); ++i) {
        auto& p = this->parameters[i];
        p.hash = AnimatorStringToHash(p.name);
        // The map is keyed by hash, so emplace also refuses two different names whose hashes
        // collide.
        if (!parameterByHash.emplace(p.hash, i).second)
            throw AnimationDataError(context + ": parameter '" + p.name + "' is declared twice");
    }
    if (this->layers.empty()) throw AnimationDataError(context + ": a controller needs at least one layer");
    std::vector<const AnimationClip*> clips;
    for (auto& layer : this->layers) {
        // A layer without states fails here too, since no index is below a size of 0.
        if (layer.defaultState < 0 || layer.defaultState >= static_cast<int>(layer.states.size()))
            throw AnimationDataError(context + ": layer '" + layer.name + "' has no default state");
        // One map per layer is appended in layer order, so the layer index also selects its maps.
        // The references last until the next append, which comes with the next layer.
        auto& byPath = stateByFullPath.emplace_back();
        auto& byShort = stateByShortName.emplace_back();
        for (int s = 0; s < static_cast<int>(layer.states.size()); ++s) {
            auto& state = layer.states[s];
            state.fullPathHash = AnimatorStringToHash(state.fullPath);
            state.shortNameHash = AnimatorStringToHash(state.name);
            state.tagHash = AnimatorStringToHash(state.tag);
            if (!byPath.emplace(state.fullPathHash, s).second)
                throw AnimationDataError(context + ": state '" + state.fullPath + "' is declared twice");
            byShort.emplace(state.shortNameHash, s);  // the first state of a short name answers for it
            if (state.clip) clips.push_back(state.clip.get());
            if (state.tree) CollectClips(*state.tree, clips);
        }
    }
    for (const AnimationClip* clip : clips) {
        for (const auto& curve : clip->ParameterCurves()) {
            // This lookup relies on parameterByHash having been filled above; an undeclared name
            // gives -1 and is rejected with the non-float ones.
            int index = ParameterIndex(AnimatorStringToHash(curve.parameter));
            if (index < 0 || this->parameters[index].type != AnimatorParameterType::Float)
                throw AnimationDataError(context + ": clip '" + clip->Name() + "' drives '" + curve.parameter +
                                         "', which is not a float parameter");
            // Several clips may drive the same parameter; its index is kept once, in the order
            // first met.
            if (std::find(curveDriven.begin(), curveDriven.end(), index) == curveDriven.end())
                curveDriven.push_back(index);
        }
    }
}

int AnimatorController::ParameterIndex(int hash) const {
    auto it = parameterByHash.find(hash);
    return it == parameterByHash.end() ? -1 : it->second;
}

int AnimatorController::LayerIndex(std::string_view layerName) const {
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        if (layers[i].name == layerName) return i;
    return -1;
}

int AnimatorController::FindState(int layer, int hash) const {
    // The range check lets a caller pass a layer index of -1 from a failed LayerIndex straight in.
    if (layer < 0 || layer >= static_cast<int>(layers.size())) return -1;
    if (auto it = stateByFullPath[layer].find(hash); it != stateByFullPath[layer].end()) return it->second;
    if (auto it = stateByShortName[layer].find(hash); it != stateByShortName[layer].end()) return it->second;
    return -1;
}

int AnimatorController::FindLayerOfState(int hash) const {
    // FindState tries short names before the next layer is looked at, so a short-name match in
    // layer 0 wins over a full-path match in layer 1.
    for (int i = 0; i < static_cast<int>(layers.size()); ++i)
        if (FindState(i, hash) >= 0) return i;
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& data, std::string name) {
    return ControllerParser(std::move(name)).Parse(data);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view path) {
    // A function-local static is initialized once, even with concurrent callers, so the loader is
    // registered before the first request and not again.
    static const bool registered = [] {
        Resources::RegisterLoader<AnimatorController>([](std::string_view p) {
            return AnimationJson::LoadAsset<AnimatorController>(p, "Animator controller", &FromJson);
        });
        return true;
    }();
    (void)registered;
    return Resources::Load<AnimatorController>(path);
}

}  // namespace Engine
