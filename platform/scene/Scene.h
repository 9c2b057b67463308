#pragma once

#include <string>

namespace Engine {

// A loaded scene: its name and build index. Objects point at the scene they belong to; the persistent
// scene holds the objects kept across loads.
class Scene {
public:
    Scene(std::string name, int buildIndex, bool persistent = false)
        : name(std::move(name)), buildIndex(buildIndex), persistent(persistent) {}

    const std::string& Name() const { return name; }
    int BuildIndex() const { return buildIndex; }
    bool IsPersistent() const { return persistent; }
    bool IsLoaded() const { return loaded; }

private:
    friend class SceneManager;
    std::string name;
    int buildIndex;
    bool persistent;
    bool loaded = true;
};

}  // namespace Engine
