/*
 * Turns a resource path into shared text, JSON or a parsed template. LoadText and LoadJson clean
 * the path with Normalise, look in their own map, and on a miss go through FindFile and ReadFile
 * and store the result under the cleaned path. LoadTemplate builds on LoadJson, and parsing a
 * template can call LoadTemplate again for nested ones. The maps and the remembered file answers
 * are statics that the calls share without a lock, so calls must not overlap between threads.
 */
#include "platform/assets/Resources.h"

#include "platform/Log.h"
#include "platform/assets/Template.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <unordered_map>
#include <sstream>
#include <vector>

namespace fs = std::filesystem;

namespace platform {

namespace {

// Empty means no override, and Root then goes on to the environment variable and the folder beside
// the executable.
std::string sRootOverride;
std::map<std::string, std::shared_ptr<const std::string>, std::less<>> sTexts;
std::map<std::string, std::shared_ptr<const nlohmann::json>, std::less<>> sJsons;
std::map<std::string, std::shared_ptr<const Template>, std::less<>> sTemplates;
// FindFile answers by root, path and extensions: a miss searches folders on the disk, and
// sprites are looked up every frame.
std::unordered_map<std::string, std::optional<std::string>> sFiles;

// /proc/self/exe is the Linux link to the running program. Where it cannot be read the result is
// empty, and Root falls back to the relative "assets".
std::string ExeDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string Lower(std::string_view s) {
    std::string out(s);
    // tolower is undefined for negative values, which a plain char can hold for the bytes of a
    // UTF-8 name, hence the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

bool IsFile(const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

// Follows `segments` below `root`, matching each one exactly or else ignoring case
// (first match in name order, so the result does not depend on the directory order).
std::optional<fs::path> ResolveIgnoringCase(const fs::path& root, const std::vector<std::string>& segments) {
    fs::path at = root;
    for (size_t i = 0; i < segments.size(); ++i) {
        fs::path exact = at / segments[i];
        std::error_code ec;
        // An exact name wins over other spellings and spares the listing of the folder. An error
        // here counts as "not there" and leads to the listing, which then finds nothing if the
        // folder cannot be read.
        if (fs::exists(exact, ec)) {
            at = exact;
            continue;
        }
        std::string want = Lower(segments[i]);
        std::vector<std::string> names;
        for (fs::directory_iterator it(at, ec), end; !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        std::sort(names.begin(), names.end());
        // With both "UI" and "Ui" present, "ui" takes "UI", because capitals sort first. The
        // choice is final: later segments are looked up below it, and the other folder is not
        // tried.
        auto hit = std::find_if(names.begin(), names.end(), [&](const std::string& n) { return Lower(n) == want; });
        if (hit == names.end()) return std::nullopt;
        at /= *hit;
    }
    // The last segment may have matched a folder, which is no answer to a file lookup.
    return IsFile(at) ? std::optional<fs::path>(at) : std::nullopt;
}

// Empty pieces are kept: "a//b" gives "a", "", "b", and ".json," gives ".json" and "". Normalise
// skips the empty ones, while FindFileUnder takes an empty extension as the exact name.
std::vector<std::string> Split(std::string_view path, char sep = '/') {
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= path.size()) {
        size_t slash = path.find(sep, start);
        if (slash == std::string_view::npos) slash = path.size();
        out.emplace_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return out;
}

// Binary mode keeps the bytes as they are on disk. An empty file gives an empty string; nullopt
// means the file could not be opened.
std::optional<std::string> ReadFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    if (text.rfind("\xEF\xBB\xBF", 0) == 0) text.erase(0, 3);  // a BOM is not content
    return text;
}

template <class Map> void DropUnused(Map& map) {
    for (auto it = map.begin(); it != map.end();) {
        // A count of 1 means that the map is the last holder. A nested template is also held by
        // the template around it: if "A" is nested in "B", A is visited first and stays, B goes,
        // and A can go on the next call.
        if (it->second.use_count() == 1) it = map.erase(it);
        else ++it;
    }
}

}  // namespace

std::string Resources::Root() {
    if (!sRootOverride.empty()) return sRootOverride;
    if (const char* env = std::getenv("STACKWORKS_ASSETS"); env && *env) return env;
    // The program's folder is worked out once. The override, the environment variable and the
    // folder check are looked at again on each call.
    static const std::string besideExe = ExeDir();
    if (!besideExe.empty()) {
        std::error_code ec;
        fs::path p = fs::path(besideExe) / "assets";
        if (fs::is_directory(p, ec)) return p.string();
    }
    return "assets";
}

void Resources::SetRoot(std::string folder) {
    sRootOverride = std::move(folder);
    ReleaseAll();  // content of another folder must not be served from the cache
}

// Gives its own output back unchanged, so the load functions can clean a path for their map key
// and FindFileUnder can clean it again.
std::optional<std::string> Resources::Normalise(std::string_view path) {
    auto refuse = [&](std::string_view why) -> std::optional<std::string> {
        Log::Error(fmt::format("Resources: refused path '{}': {}", path, why));
        return std::nullopt;
    };
    if (path.empty()) return refuse("empty");
    // System calls take C strings and would stop at the NUL, so the file opened would not be the
    // path that was checked.
    if (path.find('\0') != std::string_view::npos) return refuse("contains a NUL character");
    if (path.find('\\') != std::string_view::npos) return refuse("backslashes are not allowed");
    if (path.front() == '/') return refuse("absolute paths are not allowed");
    if (path.find(':') != std::string_view::npos) return refuse("drive letters and schemes are not allowed");
    std::string out;
    for (const std::string& seg : Split(path)) {
        if (seg.empty() || seg == ".") continue;
        // Refused even where the path would stay inside, as in "UI/../Floor/a". A name that merely
        // contains dots, like "a..b", passes.
        if (seg == "..") return refuse("it leaves the assets folder");
        if (!out.empty()) out += '/';
        out += seg;
    }
    // A path such as "." or "./" loses its segments in the loop and ends up here.
    if (out.empty()) return refuse("names no file");
    return out;
}

std::optional<std::string> Resources::FindFile(std::string_view path, std::string_view extensions) {
    // The root is part of the key, so an answer found under one root is not given for another.
    // Newlines keep the three parts apart.
    std::string key = Root();
    key.append(1, '\n').append(path).append(1, '\n').append(extensions);
    if (auto it = sFiles.find(key); it != sFiles.end()) return it->second;
    std::optional<std::string> found = FindFileUnder(Root(), path, extensions);
    // Misses are stored as well, refused paths included. A file added later stays unseen, and a
    // refusal is logged once, until the answers are cleared.
    sFiles.emplace(std::move(key), found);
    return found;
}

std::optional<std::string> Resources::FindFileUnder(std::string_view folder, std::string_view path,
                                                    std::string_view extensions) {
    auto norm = Normalise(path);
    if (!norm) return std::nullopt;
    const fs::path root(folder);
    std::vector<std::string> exts;
    for (const std::string& e : Split(extensions, ',')) exts.push_back(e);
    if (extensions.empty()) exts = {""};
    // A link may point anywhere: only a file whose real path lies in the real assets folder
    // is served (links within the folder are fine).
    auto inside = [&](const fs::path& file) {
        std::error_code fileError, rootError;
        // Both paths are resolved and compared part by part, not as text. With the root
        // /data/assets, /data/assets/UI/a.txt uses up the root's parts and has some left, so it
        // passes; /data/assets_old/a.txt differs at the third name and is refused. A path that
        // cannot be resolved is refused too.
        const fs::path real = fs::canonical(file, fileError);
        const fs::path realRoot = fs::canonical(root, rootError);
        if (!fileError && !rootError) {
            auto r = realRoot.begin();
            auto f = real.begin();
            while (r != realRoot.end() && f != real.end() && *r == *f) ++r, ++f;
            if (r == realRoot.end() && f != real.end()) return true;
        }
        Log::Error(fmt::format("Resources: refused '{}': its real path {} leaves the assets folder {}", *norm,
                               real.empty() ? file.string() : real.string(), root.string()));
        return false;
    };
    // Exact spelling is tried with all the extensions before case is ignored. Where case matters
    // on disk, "a" with ".txt,.csv" therefore finds "a.csv" ahead of "A.txt", although .txt comes
    // first in the list.
    for (const std::string& ext : exts) {
        std::string clean = ext;
        // Lets callers write the list with spaces, as in ".txt, .csv".
        clean.erase(std::remove(clean.begin(), clean.end(), ' '), clean.end());
        fs::path exact = root / (*norm + clean);
        // A file that fails the check ends the search; later extensions are not tried in its
        // place.
        if (IsFile(exact)) return inside(exact) ? std::optional<std::string>(exact.string()) : std::nullopt;
    }
    for (const std::string& ext : exts) {
        std::string clean = ext;
        clean.erase(std::remove(clean.begin(), clean.end(), ' '), clean.end());
        std::vector<std::string> segs = Split(*norm + clean);
        if (auto hit = ResolveIgnoringCase(root, segs)) {
            return inside(*hit) ? std::optional<std::string>(hit->string()) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::shared_ptr<const std::string> Resources::LoadText(std::string_view path) {
    auto norm = Normalise(path);
    if (!norm) return nullptr;
    if (auto it = sTexts.find(*norm); it != sTexts.end()) return it->second;
    // The order decides when several files share a name: "a.txt" hides "a.csv". The comma at the
    // end adds an empty extension, so a path with its full file name works as well.
    auto file = FindFile(*norm, ".txt,.tsv,.csv,.json,.bytes,");
    if (!file) {
        Log::Error(fmt::format("Resources: no text asset '{}' under '{}'", *norm, Root()));
        return nullptr;
    }
    auto text = ReadFile(*file);
    if (!text) {
        Log::Error(fmt::format("Resources: cannot read '{}'", *file));
        return nullptr;
    }
    auto shared = std::make_shared<const std::string>(std::move(*text));
    // Failures are not stored, so a bad path logs its error again on each call.
    sTexts.emplace(*norm, shared);
    return shared;
}

std::shared_ptr<const nlohmann::json> Resources::LoadJson(std::string_view path) {
    auto norm = Normalise(path);
    if (!norm) return nullptr;
    if (auto it = sJsons.find(*norm); it != sJsons.end()) return it->second;
    auto file = FindFile(*norm, ".json");
    if (!file) {
        Log::Error(fmt::format("Resources: no JSON asset '{}.json' under '{}'", *norm, Root()));
        return nullptr;
    }
    auto text = ReadFile(*file);
    if (!text) {
        Log::Error(fmt::format("Resources: cannot read '{}'", *file));
        return nullptr;
    }
    nlohmann::json parsed;
    try {
        parsed = nlohmann::json::parse(*text, nullptr, true, true);
    } catch (const nlohmann::json::exception& e) {
        Log::Error(fmt::format("{}.json: {}", *norm, e.what()));
        return nullptr;
    }
    auto shared = std::make_shared<const nlohmann::json>(std::move(parsed));
    sJsons.emplace(*norm, shared);
    return shared;
}

std::shared_ptr<const Template> Resources::LoadTemplate(std::string_view path) {
    auto norm = Normalise(path);
    if (!norm) return nullptr;
    if (auto it = sTemplates.find(*norm); it != sTemplates.end()) return it->second;
    // This shared pointer keeps the JSON alive through the parse below, even if a nested load of
    // the same path drops the map entry.
    auto json = LoadJson(*norm);
    if (!json) return nullptr;
    if (!json->is_object()) {
        Log::Error(fmt::format("{}.json: /: a template must be a JSON object", *norm));
        return nullptr;
    }
    // The constructor loads nested templates before this one is in the map. A template that
    // includes itself is thus not found there and recurses until the nesting limit in Template.cpp
    // stops it.
    auto shared = std::make_shared<const Template>(*norm, *json);
    sTemplates.emplace(*norm, shared);
    // The template keeps its own copy; the raw JSON need not stay cached.
    sJsons.erase(*norm);
    return shared;
}

Node* Resources::Instantiate(std::string_view path, Node* parent) {
    auto t = LoadTemplate(path);
    return t ? t->Instantiate(parent) : nullptr;
}

// Asks the three maps without loading anything. Keys keep their case, so content loaded as
// "Refdata/A" is not reported for "refdata/a".
bool Resources::IsLoaded(std::string_view path) {
    auto norm = Normalise(path);
    if (!norm) return false;
    return sTexts.count(*norm) || sJsons.count(*norm) || sTemplates.count(*norm);
}

// Callers that still hold the content keep it; the next load reads the file again. The remembered
// file location stays.
void Resources::Release(std::string_view path) {
    auto norm = Normalise(path);
    if (!norm) return;
    sTexts.erase(*norm);
    sJsons.erase(*norm);
    sTemplates.erase(*norm);
}

void Resources::UnloadUnused() {
    DropUnused(sTexts);
    DropUnused(sJsons);
    DropUnused(sTemplates);
}

void Resources::ReleaseAll() {
    sFiles.clear();
    sTexts.clear();
    sJsons.clear();
    sTemplates.clear();
}

}  // namespace platform
