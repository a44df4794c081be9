/*
 * Turns a set of save entries into checksummed lines of text and back. Encoding builds the whole
 * body, hashes it, then appends the count and the hash as the last line. Decoding walks the lines
 * once, hashing as it goes, and collects entries in a local map that reaches the caller after the
 * end line has matched. Escaping keeps spaces and line breaks out of keys and strings, which is
 * what lets a line be split at single spaces.
 */
#include "backends/store/SaveText.h"

#include <charconv>
#include <cinttypes>
#include <cstdio>
#include <vector>

namespace backends {
namespace {

constexpr std::string_view kHeader = "stackworks-save 1";

// Passing an earlier result as `hash` continues it: hashing "ab" gives the same value as hashing
// "a" and then "b" on top. The encoder hashes its body in one go and the decoder line by line, and
// both must arrive at the same number.
uint64_t Fnv1a(std::string_view bytes, uint64_t hash = 0xcbf29ce484222325ULL) {
    for (unsigned char c : bytes) {
        hash ^= c;
        hash *= 0x100000001b3ULL;
    }
    return hash;
}

std::string Hex64(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

// Space is excluded because it separates fields, '%' because it starts an escape, and '"' so that
// a bare "" can stand for the empty text without clashing with a real pair of quotes, which
// becomes %22%22.
bool IsPlain(unsigned char c) { return c > 0x20 && c < 0x7f && c != '%' && c != '"'; }

std::string Escape(std::string_view text) {
    if (text.empty()) return "\"\"";
    std::string out;
    for (unsigned char c : text) {
        if (IsPlain(c)) {
            out += static_cast<char>(c);
            continue;
        }
        char buf[4];
        // Four bytes hold '%', two hex digits and the terminator. c must stay unsigned here, or a
        // byte above 0x7f would print as a longer negative number. "a b" comes out as a%20b.
        std::snprintf(buf, sizeof buf, "%%%02X", c);
        out += buf;
    }
    return out;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// Strict inverse of Escape: a raw byte that Escape would have encoded is refused, as is a cut
// escape such as "%4". Hex digits of either case are accepted. `out` may hold a partial text when
// this returns false.
bool Unescape(std::string_view field, std::string& out) {
    out.clear();
    if (field == "\"\"") return true;
    for (size_t i = 0; i < field.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(field[i]);
        if (c != '%') {
            if (!IsPlain(c)) return false;
            out += static_cast<char>(c);
            continue;
        }
        if (i + 2 >= field.size()) return false;
        const int hi = HexDigit(field[i + 1]);
        const int lo = HexDigit(field[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return !out.empty();  // an empty text is written "" and nothing else
}

// Keeps empty fields, so doubled or trailing spaces are not forgiven: "i a 5 " gives four fields
// and fails the caller's count of three, while "i  5" gives an empty key that Unescape refuses.
// The views point into `line`.
std::vector<std::string_view> SplitSpaces(std::string_view line) {
    std::vector<std::string_view> fields;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t at = line.find(' ', start);
        const size_t stop = at == std::string_view::npos ? line.size() : at;
        fields.push_back(line.substr(start, stop - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return fields;
}

}  // namespace

std::string EncodeSaveText(const SaveEntries& entries) {
    std::string body(kHeader);
    body += '\n';
    for (const auto& [key, value] : entries) {
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            body += "i " + Escape(key) + " " + std::to_string(*i) + "\n";
        } else if (const float* f = std::get_if<float>(&value)) {
            char buf[32];
            // Without a precision argument, to_chars writes the shortest digits that from_chars
            // turns back into the same float. It adds no terminator, hence the string built from
            // buf to r.ptr.
            const auto r = std::to_chars(buf, buf + sizeof buf, *f);
            body += "f " + Escape(key) + " " + std::string(buf, r.ptr) + "\n";
        } else {
            body += "s " + Escape(key) + " " + Escape(std::get<std::string>(value)) + "\n";
        }
    }
    // Must be taken before the end line is added, since the checksum covers the header and the
    // entry lines, each with its '\n'.
    const uint64_t check = Fnv1a(body);
    return body + "end " + std::to_string(entries.size()) + " " + Hex64(check) + "\n";
}

bool DecodeSaveText(std::string_view text, SaveEntries& out, std::string& error) {
    out.clear();
    SaveEntries entries;
    uint64_t check = Fnv1a("");
    int lineNo = 0;
    bool ended = false;
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(lineNo) + ": " + why;
        return false;
    };
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        // A last line without a line break is still read; pos then lands past the end and the loop
        // stops.
        if (nl == std::string_view::npos) nl = text.size();
        std::string_view line = text.substr(pos, nl - pos);
        pos = nl + 1;
        ++lineNo;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (ended) {
            if (!line.empty()) return fail("text after the end line");
            continue;
        }
        if (lineNo == 1) {
            if (line != kHeader) return fail("not a Stackworks save text (expected \"" + std::string(kHeader) + "\")");
            // The hash is fed the line with '\r' removed and a plain '\n' put back, so a text
            // whose line ends became "\r\n" still matches what the encoder hashed.
            check = Fnv1a(std::string(line) + "\n", check);
            continue;
        }
        const std::vector<std::string_view> f = SplitSpaces(line);
        if (f.size() == 3 && f[0] == "end") {
            // Compared as text, so the count must be written just as the encoder does: "03" is
            // refused for three entries.
            if (f[1] != std::to_string(entries.size())) {
                return fail("the end line counts " + std::string(f[1]) + " entries, the text has " +
                            std::to_string(entries.size()));
            }
            if (f[2] != Hex64(check)) return fail("the checksum does not match: the text was changed or cut");
            ended = true;
            continue;
        }
        if (f.size() != 3) return fail("expected a type, a key and a value");
        std::string key;
        if (!Unescape(f[1], key)) return fail("the key is not written correctly");
        // Checked explicitly because emplace would silently keep the first value.
        if (entries.count(key)) return fail("the key \"" + key + "\" appears twice");
        if (f[0] == "i") {
            int32_t v = 0;
            const auto r = std::from_chars(f[2].data(), f[2].data() + f[2].size(), v);
            // Both tests are needed: 2147483648 sets ec because it is out of range, while "12x"
            // parses as 12 without error and is caught by r.ptr stopping before the end.
            if (r.ec != std::errc() || r.ptr != f[2].data() + f[2].size()) return fail("not a 32-bit integer");
            entries.emplace(key, v);
        } else if (f[0] == "f") {
            float v = 0.0f;
            const auto r = std::from_chars(f[2].data(), f[2].data() + f[2].size(), v);
            if (r.ec != std::errc() || r.ptr != f[2].data() + f[2].size()) return fail("not a float");
            entries.emplace(key, v);
        } else if (f[0] == "s") {
            std::string v;
            if (!Unescape(f[2], v)) return fail("the text is not written correctly");
            entries.emplace(key, std::move(v));
        } else {
            return fail("unknown type \"" + std::string(f[0]) + "\" (i, f or s)");
        }
        check = Fnv1a(std::string(line) + "\n", check);
    }
    if (lineNo == 0) return fail("empty");
    if (!ended) return fail("the text ends before its end line");
    out = std::move(entries);
    return true;
}

}  // namespace backends
