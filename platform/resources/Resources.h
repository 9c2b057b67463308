#pragma once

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
// the call logs an error naming the path and gives nothing. A path that names nothing gives nothing
// without a message; the caller knows whether the asset is optional.
//
// Typed assets: Load<T> runs the loader registered for T with the path (a loader returns null for a path
// that holds no T) and caches what it returns per (type, path) until ClearCache. Load<Template> finds
// registered templates instead. Reading JSON into a settings struct is JsonReader's job.
class Resources {
public:
    // An empty path goes back to the default folder.
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // The first of "<path>.txt", "<path>.json", "<path>.bytes", "<path>" that exists, as it is.
    static std::optional<std::string> LoadText(std::string_view path);
    // "<path>.json" parsed; malformed JSON is logged with the path and the parser's message.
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
