#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/AnimatorControllerData.h"

namespace Engine {

// An authored state machine: parameters and layers of nested machines whose states play clips or blend
// trees. Immutable once built and shared by every animator that uses it. See the folder's README for the
// data format.
class AnimatorController {
public:
    AnimatorController(std::string name, std::vector<AnimatorParameter> parameters,
                       std::vector<AnimatorLayerDefinition> layers);

    // A controller asset by resource path ("Animation/Humanoid"), loaded once through Resources and
    // shared; null after a logged error (naming the faulty place) when it is missing or malformed.
    static std::shared_ptr<const AnimatorController> Load(std::string_view path);
    // Throws AnimationDataError naming the controller and the faulty place.
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& data, std::string name);

    const std::string& Name() const { return name; }
    const std::vector<AnimatorParameter>& Parameters() const { return parameters; }
    const std::vector<AnimatorLayerDefinition>& Layers() const { return layers; }

    // -1 when there is none.
    int ParameterIndex(int hash) const;
    int LayerIndex(std::string_view layerName) const;
    // A state of the layer by the hash of its full path or, failing that, of its short name; -1 when none.
    int FindState(int layer, int hash) const;
    // The first layer that has the state, or -1.
    int FindLayerOfState(int hash) const;

    // Float parameters that some clip drives by a curve; the animator rewrites them on every update.
    const std::vector<int>& CurveDrivenParameters() const { return curveDriven; }

private:
    std::string name;
    std::vector<AnimatorParameter> parameters;
    std::vector<AnimatorLayerDefinition> layers;
    std::unordered_map<int, int> parameterByHash;
    std::vector<std::unordered_map<int, int>> stateByFullPath;
    std::vector<std::unordered_map<int, int>> stateByShortName;
    std::vector<int> curveDriven;
};

}  // namespace Engine
