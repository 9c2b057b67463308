/*
 * Turns asset paths into files under one root folder and caches the typed assets that registered
 * loaders make from them. A path passes a check of its text, then a search for an existing file,
 * and for reading also a check that the file with its links resolved lies under the resolved root.
 * Root, loaders, cache and templates live in one shared state without locking. Problems are logged
 * and come back as an empty result. Templates are kept in a separate map and need no assets
 * folder.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "platform/core/Debug.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {

using Loader = std::function<std::shared_ptr<void>(std::string_view path)>;

struct ResourceState {
    // Empty until SetRoot names a folder or Root first works out the default.
    std::optional<fs::path> root;
    // The root with its links resolved, once a look-up has found it; checked again after SetRoot.
    std::optional<fs::path> resolvedRoot;
    // Set even when the check fails, which keeps the missing-folder error to one message per root.
    bool rootChecked = false;
    std::map<std::type_index, Loader> loaders;
    // The type is part of the key, so one path can hold assets of several types side by side.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>, std::less<>> cache;
    std::map<std::string, std::shared_ptr<Template>, std::less<>> templates;
};

// Built on first use, so loaders and templates can be registered even while other static objects
// are being initialised.
ResourceState& State() {
    static ResourceState state;
    return state;
}

// The order is the precedence: with both a.txt and a.json present, 'a' means a.txt. The empty last
// entry tries the path exactly as given.
constexpr const char* TextExtensions[] = {".txt", ".json", ".bytes", ""};

// Tries the environment, then the build tree, then the working directory. An executable at
// /src/build/bin/game gives /src/build/bin/../../assets, which is shortened to /src/assets. The
// last choice is returned without testing that it exists; Available does that.
fs::path DefaultRoot() {
    if (const char* fromEnvironment = std::getenv("RUVOR_ASSETS"); fromEnvironment && *fromEnvironment) {
        return fromEnvironment;
    }
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path besideBuild = executable.parent_path() / ".." / ".." / "assets";
        if (fs::is_directory(besideBuild, error)) return fs::weakly_canonical(besideBuild, error);
    }
    return fs::current_path(error) / "assets";
}

// Returns an empty view when the path is acceptable, otherwise the words for the log message. It
// looks at the text alone and never touches the disk.
std::string_view RefusalReason(std::string_view path, bool isFolder) {
    if (path.empty()) return isFolder ? std::string_view() : "it is empty";
    if (path.front() == '/') return "it is absolute";
    if (path.find('\\') != std::string_view::npos) return "it has a backslash";
    if (path.find('\0') != std::string_view::npos) return "it has a NUL character";
    std::size_t start = 0;
    // The bound includes path.size() so that a trailing slash yields one last empty part. 'Cars/'
    // is therefore refused as a file but allowed as a folder, while 'Cars//vans' is refused as
    // both.
    while (start <= path.size()) {
        std::size_t end = std::min(path.find('/', start), path.size());
        std::string_view part = path.substr(start, end - start);
        if (part == "..") return "it has a '..' part";
        if (part.empty() && !(isFolder && end == path.size())) return "it has an empty part";
        start = end + 1;
    }
    return {};
}

// Logs and returns false for a path that could leave the assets folder. A folder may be "" (the whole
// folder) and may end with '/'.
bool Accept(std::string_view path, bool isFolder = false) {
    std::string_view reason = RefusalReason(path, isFolder);
    if (reason.empty()) return true;
    Debug::LogError("Resources: refused path '{0}' ({1}); paths are relative to the assets folder", path, reason);
    return false;
}

// Thrown by the parser's callback: every reader after the parser recurses once per level.
class NestingTooDeep : public std::runtime_error {
public:
    NestingTooDeep()
        : std::runtime_error(fmt::format("it nests deeper than {} levels", Resources::MaxJsonDepth)) {}
};

// The callback runs while the text is being parsed, so too deep a document is abandoned at that
// point instead of being built first. Returning true keeps the value.
nlohmann::json ParseJson(const std::string& text) {
    return nlohmann::json::parse(text, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > Resources::MaxJsonDepth) throw NestingTooDeep();
        return true;
    });
}

// Compares whole path components, not characters: /data/assets2/a is not inside /data/assets,
// though the strings share a beginning. The folder itself does not count as inside. Both paths
// must already be resolved.
bool IsInside(const fs::path& folder, const fs::path& file) {
    auto [folderEnd, fileAt] = std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    return folderEnd == folder.end() && fileAt != file.end();
}

// The file of "<path><extension>" when one exists, before its links are resolved.
std::optional<fs::path> Existing(std::string_view path, std::string_view extension) {
    // Also fills resolvedRoot, which Confined dereferences without a test; Confined must therefore
    // run only after this function has found a file.
    if (!Resources::Available()) return std::nullopt;
    // Joining with an absolute path would discard the root, so callers pass the path through
    // Accept first.
    fs::path file = Resources::Root() / (std::string(path) + std::string(extension));
    std::error_code error;
    if (!fs::is_regular_file(file, error)) return std::nullopt;
    return file;
}

// The text of a path only keeps it inside; a link on the way may still lead out, so the resolved file is
// checked against the resolved folder.
std::optional<fs::path> Confined(const fs::path& file, std::string_view path) {
    std::error_code error;
    fs::path resolved = fs::canonical(file, error);
    // A file that cannot be resolved is refused like one that resolves elsewhere.
    if (error || !IsInside(*State().resolvedRoot, resolved)) {
        Debug::LogError("Resources: refused path '{0}' (a link takes it outside the assets folder); paths are "
                        "relative to the assets folder",
                        path);
        return std::nullopt;
    }
    return resolved;
}

// The first of LoadText's names that exists, resolved.
std::optional<fs::path> FindTextFile(std::string_view path) {
    for (const char* extension : TextExtensions) {
        // The first existing name settles the search: if its link is refused, the remaining
        // extensions are not tried.
        if (std::optional<fs::path> file = Existing(path, extension)) return Confined(*file, path);
    }
    return std::nullopt;
}

// The closing slash keeps 'Cars' from matching 'CarsOld/van' in a prefix test. An empty folder
// stays empty and so matches every path.
std::string FolderPrefix(std::string_view folder) {
    std::string prefix(folder);
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    return prefix;
}

}  // namespace

void Resources::SetRoot(fs::path root) {
    ResourceState& state = State();
    if (root.empty()) {
        state.root.reset();
    } else {
        state.root = std::move(root);
    }
    // Both values belong to the earlier root; clearing them makes the next look-up check the new
    // folder and lets it log its own error. Cached assets stay until ClearCache.
    state.rootChecked = false;
    state.resolvedRoot.reset();
}

const fs::path& Resources::Root() {
    ResourceState& state = State();
    // The default is worked out once and stored, so a later change of the environment or working
    // directory has no effect until SetRoot is given an empty path.
    if (!state.root) state.root = DefaultRoot();
    return *state.root;
}

bool Resources::Available() {
    ResourceState& state = State();
    if (!state.rootChecked) {
        // Set before the check, so its outcome holds until SetRoot; a folder created after a
        // failed check is not noticed.
        state.rootChecked = true;
        std::error_code error;
        if (fs::is_directory(Root(), error)) state.resolvedRoot = fs::canonical(Root(), error);
        // A failed canonical call still assigns an empty path, which would count as a resolved
        // root.
        if (error) state.resolvedRoot.reset();
        if (!state.resolvedRoot) {
            Debug::LogError("Resources: the assets folder '{0}' is missing, so no asset can be loaded; set "
                            "RUVOR_ASSETS to the game's assets folder (RUVOR_ASSETS=/path/to/assets)",
                            Root().string());
        }
    }
    return state.resolvedRoot.has_value();
}

std::optional<fs::path> Resources::FindFile(std::string_view path, std::string_view extension) {
    if (!Accept(path)) return std::nullopt;
    std::optional<fs::path> file = Existing(path, extension);
    if (!file) return std::nullopt;
    return Confined(*file, path);
}

// The path serves only the messages; the file is opened as given, so it should come from a look-up
// that has already confined it.
std::optional<std::string> Resources::ReadFile(const fs::path& file, std::string_view path) {
    std::error_code error;
    std::uintmax_t size = fs::file_size(file, error);
    // A failed file_size returns the largest possible value, so the error test comes first to keep
    // that from being reported as an oversized file. The failure is reported below as unreadable.
    // A file of exactly MaxFileBytes passes.
    if (!error && size > MaxFileBytes) {
        Debug::LogError("Resources: '{0}' is {1} bytes, more than the {2} an asset may have", path, size,
                        MaxFileBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    std::string content;
    if (in.is_open()) content.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (error || !in.is_open() || in.bad()) {
        Debug::LogError("Resources: '{0}' exists but cannot be read", path);
        return std::nullopt;
    }
    return content;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    if (!Accept(path)) return std::nullopt;
    std::optional<fs::path> file = FindTextFile(path);
    if (!file) return std::nullopt;
    return ReadFile(*file, path);
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path) {
    std::optional<fs::path> file = FindFile(path, ".json");
    if (!file) return std::nullopt;
    std::optional<std::string> text = ReadFile(*file, path);
    if (!text) return std::nullopt;
    try {
        return ParseJson(*text);
    } catch (const nlohmann::json::exception& e) {
        // Parse errors and numbers too large for a double alike.
        Debug::LogError("Resources: '{0}' is not valid JSON: {1}", path, e.what());
    } catch (const NestingTooDeep& e) {
        // NestingTooDeep is not one of the JSON library's exceptions, so it needs a handler of its
        // own.
        Debug::LogError("Resources: '{0}' is not valid JSON: {1}", path, e.what());
    }
    return std::nullopt;
}

bool Resources::Exists(std::string_view path) {
    if (!Accept(path)) return false;
    // Asked before any file, so a registered template is found even when the assets folder is
    // missing.
    if (State().templates.contains(path)) return true;
    for (const char* extension : TextExtensions) {
        if (Existing(path, extension)) return true;
    }
    return false;
}

// Drops only the cache's share of each asset; one that a caller still holds lives on, and the next
// load makes a new one.
void Resources::ClearCache() { State().cache.clear(); }

void Resources::RegisterTemplate(std::string path, std::shared_ptr<Template> t) {
    if (!Accept(path)) return;
    // Null is kept out of the map, so a found entry is always a usable template.
    if (!t) {
        Debug::LogError("Resources: the template registered at '{0}' is null", path);
        return;
    }
    State().templates.insert_or_assign(std::move(path), std::move(t));
}

void Resources::RegisterErased(std::type_index type, ErasedLoader loader) {
    State().loaders.insert_or_assign(type, std::move(loader));
    // Assets loaded by an earlier loader of this type must not outlive it.
    std::erase_if(State().cache, [type](const auto& entry) { return entry.first.first == type; });
}

// Answers from the cache when it can, otherwise runs the type's loader. The result is an untyped
// pointer that Load casts back to T, which is valid because the loader was registered under the
// same type.
std::shared_ptr<void> Resources::LoadErased(std::type_index type, std::string_view path) {
    if (!Accept(path)) return nullptr;
    ResourceState& state = State();
    std::pair<std::type_index, std::string> key(type, std::string(path));
    if (auto cached = state.cache.find(key); cached != state.cache.end()) return cached->second;
    auto loader = state.loaders.find(type);
    if (loader == state.loaders.end()) {
        Debug::LogError("Resources: no loader is registered for the type of '{0}' ({1})", path, type.name());
        return nullptr;
    }
    std::shared_ptr<void> asset;
    try {
        // A standard exception from a loader becomes a logged null, so one bad asset does not stop
        // LoadAllErased from loading the rest.
        asset = loader->second(path);
    } catch (const std::exception& e) {
        Debug::LogError("Resources: loading '{0}' failed: {1}", path, e.what());
        return nullptr;
    }
    // Null is not cached, so a path that gave nothing is tried again on the next call.
    if (asset) state.cache.emplace(std::move(key), asset);
    return asset;
}

std::vector<std::shared_ptr<void>> Resources::LoadAllErased(std::type_index type, std::string_view folder) {
    if (!Accept(folder, true)) return {};
    // Tested once here; otherwise LoadErased would log the same error for every file in the
    // folder.
    if (!State().loaders.contains(type)) {
        Debug::LogError("Resources: no loader is registered for the type of '{0}' ({1})", folder, type.name());
        return {};
    }
    if (!Available()) return {};
    std::string prefix = FolderPrefix(folder);
    std::error_code error;
    fs::path directory = Root() / prefix;
    if (!fs::is_directory(directory, error)) return {};
    // The set sorts the paths and merges files that differ only in extension: a.json and a.txt
    // both become 'a', which is loaded once.
    std::set<std::string> paths;
    for (auto it = fs::recursive_directory_iterator(directory, error); !error && it != fs::end(it);
         it.increment(error)) {
        if (!it->is_regular_file(error)) continue;
        fs::path relative = it->path().lexically_relative(directory);
        // For folder 'Cars', the file vans/a.json below it becomes 'Cars/vans/a', the same form a
        // caller would pass to Load, so both share one cache entry.
        paths.insert(prefix + relative.replace_extension().generic_string());
    }
    // A listing that breaks off is reported, but the paths gathered until then are still loaded.
    if (error) Debug::LogError("Resources: cannot list the folder '{0}': {1}", folder, error.message());
    std::vector<std::shared_ptr<void>> assets;
    for (const std::string& path : paths) {
        // Null means the loader found nothing of its type there or failed, so the file is left
        // out.
        if (std::shared_ptr<void> asset = LoadErased(type, path)) assets.push_back(std::move(asset));
    }
    return assets;
}

std::shared_ptr<Template> Resources::FindTemplate(std::string_view path) {
    if (!Accept(path)) return nullptr;
    auto& templates = State().templates;
    auto it = templates.find(path);
    return it == templates.end() ? nullptr : it->second;
}

std::vector<std::shared_ptr<Template>> Resources::FindTemplates(std::string_view folder) {
    if (!Accept(folder, true)) return {};
    std::string prefix = FolderPrefix(folder);
    std::vector<std::shared_ptr<Template>> result;
    // The map is ordered by path, which gives the result its order without sorting.
    for (const auto& [path, t] : State().templates) {
        if (path.starts_with(prefix)) result.push_back(t);
    }
    return result;
}

}  // namespace Engine
