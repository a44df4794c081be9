/*
 * Parses a tab-separated table of terms, one language per column, and serves texts in the current
 * language. The first language is the fallback for an empty cell, and the term itself is the
 * fallback after that. A load builds everything in local variables and replaces the members only
 * once the whole text is parsed, so a failed load leaves the old table in use. Loading, clearing
 * and switching to another language all end in Changed(), which raises the revision and calls the
 * listeners.
 */
#include "platform/Localization.h"

#include "platform/GlobalReset.h"

#include <algorithm>

#include "platform/Log.h"
#include "platform/assets/Resources.h"

namespace platform {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// Folds only ASCII letters; other bytes, such as those of accented UTF-8 letters, must match
// exactly.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

// Empty cells are kept, so columns stay aligned with the languages: "a", two tabs and "b" give
// three cells. Even an empty line gives one cell, so cells[0] exists. The cells are views into the
// line's buffer and must not outlive it.
std::vector<std::string_view> SplitTabs(std::string_view line) {
    std::vector<std::string_view> cells;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        if (tab == std::string_view::npos) break;
        cells.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    cells.push_back(line.substr(start));
    return cells;
}

std::string Unescape(std::string_view cell) {
    std::string out;
    out.reserve(cell.size());
    for (size_t i = 0; i < cell.size(); ++i) {
        // Both characters of a known escape are consumed together, so an escaped backslash
        // followed by n stays a backslash and an n instead of becoming a newline. A backslash
        // before another character, or at the end of the cell, is copied as it is.
        if (cell[i] == '\\' && i + 1 < cell.size()) {
            const char next = cell[i + 1];
            if (next == 'n' || next == 't' || next == '\\') {
                out.push_back(next == 'n' ? '\n' : next == 't' ? '\t' : '\\');
                ++i;
                continue;
            }
        }
        out.push_back(cell[i]);
    }
    return out;
}

// The placeholders ("{0}", "{1}", ...) of a text, sorted, each once.
std::vector<int> Placeholders(std::string_view text) {
    std::vector<int> found;
    for (size_t at = text.find('{'); at != std::string_view::npos; at = text.find('{', at + 1)) {
        size_t end = at + 1;
        int value = 0;
        // Reads at most three digits, which also keeps value from overflowing. "{12}" gives 12,
        // while "{1000}" and "{0:x}" are not counted because no closing brace follows the digits
        // read.
        while (end < text.size() && text[end] >= '0' && text[end] <= '9' && end - at < 4) {
            value = value * 10 + (text[end] - '0');
            ++end;
        }
        if (end > at + 1 && end < text.size() && text[end] == '}') found.push_back(value);
    }
    std::sort(found.begin(), found.end());
    // Order and repetition in the text do not matter to the comparison in CheckRow: "{1} {0} {1}"
    // and "{0} {1}" both give 0, 1.
    found.erase(std::unique(found.begin(), found.end()), found.end());
    return found;
}

std::string PlaceholderList(const std::vector<int>& list) {
    if (list.empty()) return "none";
    std::string out;
    for (int p : list) out += (out.empty() ? "{" : " {") + std::to_string(p) + "}";
    return out;
}

// Logs what is wrong with one row and drops the translations that would show broken text.
void CheckRow(const std::string& source, int lineNumber, const std::string& term,
              const std::vector<std::string>& languages, std::vector<std::string>& row) {
    const std::string where = source + ": line " + std::to_string(lineNumber) + ": \"" + term + "\"";
    std::string missing;
    for (size_t i = 0; i < row.size(); ++i)
        if (row[i].empty()) missing += (missing.empty() ? "" : ", ") + languages[i];
    if (!missing.empty()) {
        Log::Warning(where + " has no text in " + missing + "; " +
                     (row.front().empty() ? std::string("the term itself") : "the " + languages.front() + " text") +
                     " is shown there");
    }
    // Without a text in the first language there is nothing to compare the placeholders with, so
    // the translations stay as they are.
    if (row.front().empty()) return;
    const std::vector<int> expected = Placeholders(row.front());
    for (size_t i = 1; i < row.size(); ++i) {
        if (row[i].empty()) continue;
        const std::vector<int> have = Placeholders(row[i]);
        if (have == expected) continue;
        Log::Warning(where + " in " + languages[i] + " has the placeholders " + PlaceholderList(have) + ", not " +
                     PlaceholderList(expected) + "; the " + languages.front() + " text is shown there");
        // An empty cell counts as untranslated, so Get and Lookup fall back to the first language
        // and TryGet reports failure.
        row[i].clear();
    }
}

}  // namespace

bool Localization::LoadTable(std::string_view sourceName, std::string_view text) {
    // Repeated on each load because RunAll forgets its registrations; while this key is still
    // registered, the call does nothing.
    GlobalReset::Register(ResetPhase::Engine, this, [this] { Clear(); });
    const std::string source(sourceName);
    std::vector<std::string> languages;
    std::vector<std::string> order;
    decltype(mTexts) texts;

    int lineNumber = 0;
    size_t start = 0;
    bool haveHeader = false;
    // When the text ends in a newline, start equals the size once more and yields an empty last
    // line, which is skipped below. Otherwise the last line moves start past the size and ends the
    // loop.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines are skipped, so the messages give the line's real position in
        // the text.
        ++lineNumber;
        if (Trim(line).empty()) continue;
        // Splits the untrimmed line: trimming would remove a leading tab and shift the cells one
        // column to the left.
        std::vector<std::string_view> cells = SplitTabs(line);

        if (!haveHeader) {
            if (cells.size() < 2) {
                Log::Error(source + ": line " + std::to_string(lineNumber) +
                           ": the header needs \"Term\" and at least one language");
                return false;
            }
            for (size_t i = 1; i < cells.size(); ++i) {
                std::string name(Trim(cells[i]));
                // A trailing tab in the header makes an empty last cell and so fails the whole
                // load.
                if (name.empty()) {
                    Log::Error(source + ": line " + std::to_string(lineNumber) + ": column " + std::to_string(i + 1) +
                               " has no language name");
                    return false;
                }
                languages.push_back(std::move(name));
            }
            haveHeader = true;
            continue;
        }

        std::string term(Trim(cells[0]));
        if (term.empty()) {
            Log::Warning(source + ": line " + std::to_string(lineNumber) + " has no term; skipped");
            continue;
        }
        if (texts.count(term)) {
            Log::Warning(source + ": line " + std::to_string(lineNumber) + " repeats the term \"" + term +
                         "\"; the first is kept");
            continue;
        }
        if (cells.size() > languages.size() + 1) {
            Log::Warning(source + ": line " + std::to_string(lineNumber) + " has more cells than languages");
        }
        // Each row gets exactly one entry per language, and the header guarantees at least one.
        // Lookups rely on this when they index a row with mCurrent. Cells missing from a short
        // line stay empty, and surplus cells are dropped.
        std::vector<std::string> row(languages.size());
        // Trimming comes before unescaping, so a newline or tab written as an escape at the edge
        // of a cell survives.
        for (size_t i = 1; i < cells.size() && i <= languages.size(); ++i) row[i - 1] = Unescape(Trim(cells[i]));
        CheckRow(source, lineNumber, term, languages, row);
        // The order list takes its copy first, because the next statement moves the term away.
        order.push_back(term);
        texts.emplace(std::move(term), std::move(row));
    }
    if (!haveHeader) {
        Log::Error(source + ": no header line");
        return false;
    }

    // Must be a copy: CurrentLanguage() returns a reference into mLanguages, which is replaced on
    // the next line.
    const std::string previous = CurrentLanguage();
    mLanguages = std::move(languages);
    mTermOrder = std::move(order);
    mTexts = std::move(texts);
    mWarned.clear();
    mCurrent = 0;
    // Looks the old language up in the new list, where its column may have moved; if it is gone,
    // the first language stays current.
    if (const int kept = LanguageIndex(previous); !previous.empty() && kept >= 0) mCurrent = kept;
    Changed();
    return true;
}

bool Localization::LoadFromAssets(std::string_view projectFolder) {
    const std::string path = std::string(projectFolder) + "/Localization/Terms";
    std::shared_ptr<const std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Error("Localization: cannot read " + path);
        return false;
    }
    const bool loaded = LoadTable(path, *text);
    Resources::Release(path);  // kept in the tables above; the raw text is not needed again
    return loaded;
}

// Listeners stay registered and are told about the change; with mCurrent at -1, CurrentLanguage()
// is empty until the next load.
void Localization::Clear() {
    mLanguages.clear();
    mTermOrder.clear();
    mTexts.clear();
    mWarned.clear();
    mCurrent = -1;
    Changed();
}

const std::string& Localization::CurrentLanguage() const {
    static const std::string kNone;
    return mCurrent >= 0 ? mLanguages[static_cast<size_t>(mCurrent)] : kNone;
}

int Localization::LanguageIndex(std::string_view language) const {
    for (size_t i = 0; i < mLanguages.size(); ++i) {
        if (EqualsIgnoreCase(mLanguages[i], language)) return static_cast<int>(i);
    }
    return -1;
}

bool Localization::SetCurrentLanguage(std::string_view language) {
    const int index = LanguageIndex(language);
    if (index < 0) {
        Log::Warning("Localization: unknown language \"" + std::string(language) + "\"; keeping \"" +
                     CurrentLanguage() + "\"");
        return false;
    }
    // Choosing the language already in use, in whatever letter case, succeeds without waking the
    // listeners.
    if (index != mCurrent) {
        mCurrent = index;
        Changed();
    }
    return true;
}

// Strict lookup without fallback: an unknown term, an unknown language or an empty cell returns
// false and leaves out untouched.
bool Localization::TryGet(std::string_view term, std::string_view language, std::string& out) const {
    auto it = mTexts.find(term);
    const int index = LanguageIndex(language);
    if (it == mTexts.end() || index < 0 || it->second[static_cast<size_t>(index)].empty()) return false;
    out = it->second[static_cast<size_t>(index)];
    return true;
}

// Returns false only for a term that is not in the table, and logs nothing. A known term without a
// translation still returns true, with the fallback text in out.
bool Localization::Lookup(std::string_view term, std::string& out) const {
    auto it = mTexts.find(term);
    if (it == mTexts.end()) return false;
    const std::vector<std::string>& row = it->second;
    if (mCurrent >= 0 && !row[static_cast<size_t>(mCurrent)].empty()) out = row[static_cast<size_t>(mCurrent)];
    else if (!row.empty() && !row.front().empty()) out = row.front();
    else out = std::string(term);
    return true;
}

std::string Localization::Get(std::string_view term) const {
    auto it = mTexts.find(term);
    if (it == mTexts.end()) {
        // The insert succeeds only the first time, so a missing term asked for every frame is
        // logged once until a load or Clear empties mWarned.
        if (mWarned.insert(std::string(term)).second) {
            Log::Warning("Localization: missing term \"" + std::string(term) + "\"; the term itself is shown");
        }
        return std::string(term);
    }
    const std::vector<std::string>& row = it->second;
    if (mCurrent >= 0 && !row[static_cast<size_t>(mCurrent)].empty()) return row[static_cast<size_t>(mCurrent)];
    if (!row.empty() && !row.front().empty()) return row.front();
    return std::string(term);
}

bool Localization::HasTerm(std::string_view term) const { return mTexts.contains(term) != 0; }

std::vector<std::string> Localization::Terms() const { return mTermOrder; }

int Localization::AddChangeListener(std::function<void()> listener) {
    const int token = mNextToken++;
    mListeners.emplace_back(token, std::move(listener));
    return token;
}

void Localization::RemoveChangeListener(int token) {
    mListeners.erase(std::remove_if(mListeners.begin(), mListeners.end(),
                                    [token](const auto& entry) { return entry.first == token; }),
                     mListeners.end());
}

void Localization::Changed() {
    ++mRevision;
    const auto listeners = mListeners;  // a listener may add or remove listeners
    for (const auto& [token, listener] : listeners) {
        // Checked against the live list, so a listener removed by an earlier one in this round is
        // not called. One added during the round is not in the copy and waits for the next change.
        const bool stillThere = std::any_of(mListeners.begin(), mListeners.end(),
                                            [token = token](const auto& entry) { return entry.first == token; });
        if (stillThere && listener) listener();
    }
}

Localization& Loc() {
    static Localization instance;
    return instance;
}

}  // namespace platform
