#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Template.h"

namespace Engine {

// Data assets found by path under the assets folder, and templates registered by code.
//
// The assets folder is, until SetRoot names another: $RUVOR_ASSETS when set, else "<folder of the
// executable>/../../assets" when that folder exists (build trees put executables two levels below the
// source tree), else "./assets".
//
// Paths are relative to that folder, use '/' and leave out the extension ("Settings/GameSettings").
// A path that could leave the folder (absolute, with a ".." part, with a backslash) or is empty is refused:
// the call logs an error naming the path and gives nothing. Links are followed before the check, so a file
// or folder linked from inside that points outside is refused the same way. A path that names nothing gives
// nothing without a message; the caller knows whether the asset is optional. Files above MaxFileBytes are
// refused with an error, and JSON nested deeper than MaxJsonDepth is reported as malformed.
//
// When the assets folder itself is missing, the first look-up says so once, with how to point RUVOR_ASSETS
// at it; Available() lets loaders leave out their own "missing" messages then, which would all be that one.
//
// Typed assets: Load<T> runs the loader registered for T with the path (a loader returns null for a path
// that holds no T) and caches what it returns per (type, path) until ClearCache. Load<Template> finds
// registered templates instead. Reading JSON into a settings struct is JsonReader's job.
class Resources {
public:
    static constexpr std::uintmax_t MaxFileBytes = 64u << 20;
    static constexpr int MaxJsonDepth = 64;

    // An empty path goes back to the default folder.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();
    // False (after the one error) when the assets folder does not exist.
    static bool Available();

    // "<path><extension>" resolved, when it is a file inside the assets folder.
    static std::optional<std::filesystem::path> FindFile(std::string_view path, std::string_view extension);
    // A found file's bytes; an error naming the path when it is too large or cannot be read.
    static std::optional<std::string> ReadFile(const std::filesystem::path& file, std::string_view path);

    // The first of "<path>.txt", "<path>.json", "<path>.bytes", "<path>" that exists, as it is.
    static std::optional<std::string> LoadText(std::string_view path);
    // "<path>.json" parsed; malformed JSON (a number out of range, nesting too deep included) is logged with
    // the path and the parser's message.
    static std::optional<nlohmann::json> LoadJson(std::string_view path);
    // A data file under one of LoadText's names, or a registered template.
    static bool Exists(std::string_view path);

    template <class T>
    static void RegisterLoader(std::function<std::shared_ptr<T>(std::string_view path)> loader) {
        RegisterErased(typeid(T), [loader = std::move(loader)](std::string_view path) -> std::shared_ptr<void> {
            return loader(path);
        });
    }

    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        if constexpr (std::is_same_v<T, Template>) {
            return FindTemplate(path);
        } else {
            return std::static_pointer_cast<T>(LoadErased(typeid(T), path));
        }
    }

    // Everything of one type under a folder and its subfolders, ordered by path: the registered templates
    // for Template, else every data file there that T's loader accepts. "" is the whole assets folder.
    template <class T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        if constexpr (std::is_same_v<T, Template>) {
            return FindTemplates(folder);
        } else {
            std::vector<std::shared_ptr<T>> result;
            for (const std::shared_ptr<void>& asset : LoadAllErased(typeid(T), folder)) {
                result.push_back(std::static_pointer_cast<T>(asset));
            }
            return result;
        }
    }

    static void ClearCache();

    // Registers (or replaces) the template at a path; it is not a file and stays through ClearCache.
    static void RegisterTemplate(std::string path, std::shared_ptr<Template> t);

private:
    using ErasedLoader = std::function<std::shared_ptr<void>(std::string_view path)>;

    static void RegisterErased(std::type_index type, ErasedLoader loader);
    static std::shared_ptr<void> LoadErased(std::type_index type, std::string_view path);
    static std::vector<std::shared_ptr<void>> LoadAllErased(std::type_index type, std::string_view folder);
    static std::shared_ptr<Template> FindTemplate(std::string_view path);
    static std::vector<std::shared_ptr<Template>> FindTemplates(std::string_view folder);
};

}  // namespace Engine
