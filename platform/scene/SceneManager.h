#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"
#include "platform/scene/Scene.h"

namespace Engine {

class World;
class GameObject;

enum class LoadSceneMode { Single, Additive };

// Progress of an asynchronous scene load. With activation held, progress stops at 0.9 until it is allowed.
class AsyncOperation {
public:
    float Progress() const { return progress; }
    bool IsDone() const { return done; }
    bool AllowSceneActivation() const { return allowActivation; }
    void SetAllowSceneActivation(bool value) { allowActivation = value; }
    Event<AsyncOperation&> Completed;

private:
    friend class SceneManager;
    float progress = 0.0f;
    bool done = false;
    bool allowActivation = true;
    int framesLoading = 0;
};

// The build list and the loaded scene. Builders are registered by the game; index 0 is the first scene.
class SceneManager {
public:
    using Builder = std::function<void(Scene& scene)>;

    explicit SceneManager(World& world);
    ~SceneManager();

    void Register(std::string name, Builder builder);
    void ClearBuildList();
    int SceneCountInBuildSettings() const { return static_cast<int>(buildList.size()); }
    int BuildIndexOf(std::string_view name) const;

    // Replaces the loaded scene. Inside a frame the load happens at the end of that frame, otherwise at once.
    // Unknown names and indices are logged and ignored.
    void LoadScene(std::string_view name);
    void LoadScene(int buildIndex);
    // Loads over a few frames; the returned operation reports progress and completion.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);

    Scene& ActiveScene() { return *active; }
    Scene& PersistentScene() { return *persistent; }

    // Raised after the new scene's objects ran their creation and enable steps.
    Event<Scene&, LoadSceneMode> SceneLoaded;

    // Static access to the running world's scene manager.
    static SceneManager& Current();

private:
    friend class World;
    struct Request {
        int buildIndex;
        std::shared_ptr<AsyncOperation> operation;
    };
    void Advance();  // called by the world at the end of each frame
    void Perform(int buildIndex);
    std::shared_ptr<AsyncOperation> Enqueue(int buildIndex, bool async);

    World& world;
    std::vector<std::pair<std::string, Builder>> buildList;
    std::unique_ptr<Scene> active;
    std::unique_ptr<Scene> persistent;
    std::unique_ptr<Scene> retired;  // the scene just unloaded: its dead objects still point at it this frame
    std::vector<Request> pending;
};

}  // namespace Engine
