/*
 * Queues scene loads and swaps the active scene for a newly built one. Requests that name a known
 * scene meet in Enqueue, which either performs the load at once or appends it to pending. Advance
 * then works on the front request only, so loads finish in the order they were asked for and one
 * held back by its activation flag holds up those behind it. Perform does the swap for both routes
 * and announces the result.
 */
#include "platform/scene/SceneManager.h"

#include "platform/core/Debug.h"
#include "platform/core/World.h"

namespace Engine {

namespace {
constexpr float HeldProgress = 0.9f;
constexpr int LoadingFrames = 3;
}  // namespace

SceneManager::SceneManager(World& world)
    : world(world),
      active(std::make_unique<Scene>("Untitled", -1)),
      persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1, true)) {}

SceneManager::~SceneManager() = default;

SceneManager& SceneManager::Current() { return World::Current().Scenes(); }

void SceneManager::Register(std::string name, Builder builder) {
    buildList.emplace_back(std::move(name), std::move(builder));
}

void SceneManager::ClearBuildList() { buildList.clear(); }

int SceneManager::BuildIndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i].first == name) return static_cast<int>(i);
    return -1;
}

void SceneManager::LoadScene(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '{0}' couldn't be loaded because it has not been added to the build list.", name);
        return;
    }
    Enqueue(index, false);
}

void SceneManager::LoadScene(int buildIndex) { Enqueue(buildIndex, false); }

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    int index = BuildIndexOf(name);
    if (index < 0) {
        Debug::LogError("Scene '{0}' couldn't be loaded because it has not been added to the build list.", name);
        return nullptr;
    }
    return Enqueue(index, true);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) { return Enqueue(buildIndex, true); }

std::shared_ptr<AsyncOperation> SceneManager::Enqueue(int buildIndex, bool async) {
    if (buildIndex < 0 || buildIndex >= SceneCountInBuildSettings()) {
        Debug::LogError("Cannot load scene: Invalid scene index {0}.", buildIndex);
        return nullptr;
    }
    auto operation = std::make_shared<AsyncOperation>();
    // Outside a frame no destroyed or half-updated object can be in use, so the load finishes
    // before this returns. Completed is not raised on this route, because no caller has the
    // operation yet to subscribe to it.
    if (!async && !world.InFrame()) {
        Perform(buildIndex);
        operation->progress = 1.0f;
        operation->done = true;
        return operation;
    }
    // Starting at the full count makes Advance skip the progress steps, so a plain load at the
    // front of the queue activates on the next call.
    if (!async) operation->framesLoading = LoadingFrames;
    pending.push_back({buildIndex, operation});
    return operation;
}

void SceneManager::Advance() {
    if (pending.empty()) return;
    // The copy shares ownership of the operation, which keeps op valid after the erase below even
    // if the caller dropped its pointer.
    Request request = pending.front();
    AsyncOperation& op = *request.operation;
    if (op.framesLoading < LoadingFrames) {
        ++op.framesLoading;
        // With three frames, progress reads 0.3, 0.6 and 0.9; the third call goes straight on to
        // activation unless it is held.
        op.progress = HeldProgress * static_cast<float>(op.framesLoading) / LoadingFrames;
        if (op.framesLoading < LoadingFrames || !op.allowActivation) return;
    } else if (!op.allowActivation) {
        return;
    }
    // Removed before Perform runs, because the builder and event handlers may queue further loads
    // and change the vector.
    pending.erase(pending.begin());
    Perform(request.buildIndex);
    op.progress = 1.0f;
    op.done = true;
    op.Completed.Raise(op);
}

void SceneManager::Perform(int buildIndex) {
    world.DestroySceneObjects(*active);
    active->loaded = false;
    retired = std::move(active);
    const auto& [name, builder] = buildList[static_cast<std::size_t>(buildIndex)];
    active = std::make_unique<Scene>(name, buildIndex);
    // A builder that throws a standard exception leaves a partly filled scene, which still becomes
    // active and is announced.
    try {
        builder(*active);
    } catch (const std::exception& e) {
        Debug::LogException(e);
    }
    SceneLoaded.Raise(*active, LoadSceneMode::Single);

    // References are collected first, since a callback may create or destroy objects while the
    // world's list is being walked; Get is then tested for each before its call.
    std::vector<Ref<Component>> kept;
    for (GameObject* go : world.Objects())
        if (go->IsAlive() && go->Scene() == persistent.get())
            for (Component* c : go->Components()) kept.emplace_back(c);
    for (auto& ref : kept)
        if (Component* c = ref.Get()) c->OnLevelWasLoaded(buildIndex);
}

}  // namespace Engine
