#pragma once
// Content under the assets folder, addressed by path relative to it and without extension:
// "Refdata/Factory", "UI/Win_MainWindow", "Floor/Floor_1".
//
// The folder is $STACKWORKS_ASSETS when set, else "assets" beside the executable, else
// "./assets" (SetRoot overrides, for tests). Paths are normalised ("a//b/./c" -> "a/b/c");
// one that could leave the folder (a ".." segment, an absolute path, a backslash, a drive
// letter) is refused with an error and loads nothing, and so is a file whose real path (links
// resolved, of files and folders alike) lies outside the real assets folder. When the exact
// spelling is not found, a case-insensitive match is tried folder by folder, so
// "refdata/upgrade" finds "Refdata/Upgrade.txt".
//
// Loaded content is cached by normalised path and shared; Release forgets one entry,
// UnloadUnused forgets every entry nobody else holds. Failures log and return null.

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class Template;
class Node;

class Resources {
public:
    static std::string Root();
    static void SetRoot(std::string folder);  // empty: back to the default search; empties the cache

    // Normalised form of a resource path, or nullopt (logged) when it is refused.
    static std::optional<std::string> Normalise(std::string_view path);
    // The file for `path` tried with each extension in `extensions` (comma separated,
    // "" allowed for an exact name), or nullopt quietly. Answers are remembered (the assets
    // do not change while the game runs) until ReleaseAll or SetRoot.
    [[nodiscard]] static std::optional<std::string> FindFile(std::string_view path, std::string_view extensions);
    // The same under another folder of content (a backend given its own root).
    [[nodiscard]] static std::optional<std::string> FindFileUnder(std::string_view folder, std::string_view path,
                                                                  std::string_view extensions);

    // Text assets (tables): .txt, .tsv, .csv, .json, .bytes, or the exact name.
    static std::shared_ptr<const std::string> LoadText(std::string_view path);
    // JSON assets (.json); a parse error names the file, line and column.
    static std::shared_ptr<const nlohmann::json> LoadJson(std::string_view path);
    // Templates (.json), parsed once and instantiated many times.
    static std::shared_ptr<const Template> LoadTemplate(std::string_view path);
    // LoadTemplate + Instantiate under `parent` (null: top level of the current scene).
    static Node* Instantiate(std::string_view path, Node* parent = nullptr);

    static bool IsLoaded(std::string_view path);
    static void Release(std::string_view path);
    static void UnloadUnused();
    static void ReleaseAll();
};

}  // namespace platform
