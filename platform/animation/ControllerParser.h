#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation/AnimatorControllerData.h"

namespace Engine {

class AnimationClip;
class AnimatorController;
class BlendTree;

// Turns controller data into an AnimatorController, resolving parameter, clip and state names and
// reporting every authoring mistake with its place. Used once per controller asset.
class ControllerParser {
public:
    // Machines within machines, and blend trees within blend trees: each level is a call of the parser.
    static constexpr int MaxNesting = 32;

    explicit ControllerParser(std::string controllerName);
    std::shared_ptr<AnimatorController> Parse(const nlohmann::json& data);

private:
    struct PendingTransitions {
        int state;  // -1 for the layer's any-state transitions
        std::string machinePath;
        const nlohmann::json* list;
        std::string context;
    };

    void ReadParameters(const nlohmann::json& list);
    void ReadClips(const nlohmann::json& table);
    void ReadMachine(const nlohmann::json& data, const std::string& path, AnimatorLayerDefinition& layer,
                     std::vector<PendingTransitions>& pending, int depth);
    AnimatorStateDefinition ReadState(const nlohmann::json& data, const std::string& machinePath,
                                      const std::string& context);
    std::shared_ptr<const AnimationClip> Clip(const std::string& reference, const std::string& context);
    std::shared_ptr<const BlendTree> Tree(const nlohmann::json& data, const std::string& context, int depth);
    AnimatorTransition ReadTransition(const nlohmann::json& data, const AnimatorLayerDefinition& layer,
                                      const std::string& machinePath, const std::string& context);
    AnimatorCondition ReadCondition(const nlohmann::json& data, const std::string& context) const;
    int Resolve(const AnimatorLayerDefinition& layer, const std::string& machinePath, const std::string& target,
                const std::string& context, int depth = 0) const;
    int Parameter(const std::string& parameterName, const std::string& context) const;

    std::string name;
    std::string context;
    std::vector<AnimatorParameter> parameters;
    std::map<std::string, int> parameterIndex;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips;
    std::map<std::string, std::string> machineDefaults;  // machine full path -> its default state or machine
};

}  // namespace Engine
