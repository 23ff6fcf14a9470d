/*
 * Holds profile text as one string without its leading byte-order mark, plus an index built by
 * scanning it: lower-case section names map to the first section's header and last key line, and
 * lower-case "section\nkey" ids map to the first such key line and the end of its name. get reads
 * the value straight from the indexed line. set either rewrites the text after an existing key
 * name, inserts a line after the section's last key, or appends a new section, and then reindexes,
 * because every edit shifts the stored offsets. New lines take the ending of the first ended line,
 * or the platform's when no line has one.
 */
#include "data/profile_file.h"

#include <algorithm>
#include <ostream>
#include <system_error>
#include <vector>

#include "data/data_file.h"
#include "data/fixed_text.h"
#include "data/numbers.h"

namespace hb {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

constexpr std::string_view kBom = "\xEF\xBB\xBF";
constexpr std::string_view kEolCrLf = "\r\n";
constexpr std::string_view kEolLf = "\n";

#ifdef _WIN32
constexpr std::string_view kPlatformEol = kEolCrLf;
#else
constexpr std::string_view kPlatformEol = kEolLf;
#endif

// The name of a section header line ("[name]", spaces allowed around and inside the brackets).
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimSpaces(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(']');
    // Without a closing bracket the rest of the line is the name, and text after "]" is dropped,
    // so "[ Main ] x" names "Main".
    if (close != std::string_view::npos) line = line.substr(0, close);
    return trimSpaces(line);
}

struct KeyLine {
    std::string_view key;
    std::size_t keyEnd;  // position in the line just after the key's last character
    std::string_view value;
};

// Blank lines, comments and headers hold no key. The first "=" splits the line, so "a = b=c" gives
// key "a" and the untrimmed value " b=c".
std::optional<KeyLine> keyLine(std::string_view line) {
    const std::string_view trimmed = trimSpaces(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trimSpaces(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    // The key's offset within the line plus its length, so "  ab =1" gives 4, and set rewrites
    // from the space before "=".
    const std::size_t keyEnd = static_cast<std::size_t>(key.data() - line.data()) + key.size();
    return KeyLine{key, keyEnd, line.substr(eq + 1)};
}

bool hasLineBreakOrNul(std::string_view s) {
    // The sv literal keeps its embedded NUL; a plain C string would end the set at it.
    return s.find_first_of("\r\n\0"sv) != s.npos;
}

bool usableName(std::string_view name) {
    // A padded name would be trimmed when read back and never found again.
    return !name.empty() && trimSpaces(name).size() == name.size() && !hasLineBreakOrNul(name);
}

// ASCII only: other bytes compare exactly, so non-ASCII letters match only in the same case.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), lower);
    return out;
}

// The index key of a key of a section.
std::string keyId(std::string_view section, std::string_view key) {
    // No name taken from a line holds a line break, so the separator keeps "Ab"+"c" apart from
    // "A"+"bc".
    return lowered(section) + '\n' + lowered(key);
}

}  // namespace

// With both ranges given, std::equal returns false for different lengths rather than reading past
// the shorter.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return lower(x) == lower(y); });
}

ProfileFile ProfileFile::fromText(std::string_view text) {
    ProfileFile file;
    // The mark is kept apart so that every index offset counts from the first real character;
    // text() puts it back in front.
    if (text.substr(0, kBom.size()) == kBom) {
        file.bom_ = kBom;
        text.remove_prefix(kBom.size());
    }
    file.text_ = text;
    file.index();
    return file;
}

// The offset where the line's text stops. In "a\r\nb" from 0 it is 1, while the CR in "a\rb\n"
// stays inside the line.
std::size_t ProfileFile::lineEnd(std::size_t begin) const {
    const std::size_t nl = text_.find('\n', begin);
    if (nl == std::string::npos) return text_.size();
    // Only a CR that ends the line belongs to its ending.
    return nl > begin && text_[nl - 1] == '\r' ? nl - 1 : nl;
}

void ProfileFile::index() {
    sections_.clear();
    keys_.clear();
    firstEol_ = {};
    SectionAt* section = nullptr;  // the section being read, when it is the first of its name
    std::string sectionId;
    for (std::size_t begin = 0; begin < text_.size();) {
        const std::size_t end = lineEnd(begin);
        const std::size_t nl = text_.find('\n', end);
        // end stops before any CR, so a "\n" found after end means the line ends in CR LF.
        if (firstEol_.empty() && nl != std::string::npos) firstEol_ = nl > end ? kEolCrLf : kEolLf;
        const std::string_view line = std::string_view(text_).substr(begin, end - begin);
        if (const auto name = sectionName(line)) {
            sectionId = lowered(*name);
            // try_emplace keeps the first section of a name; a repeated section sets section to
            // null, so its keys are skipped as get requires.
            const auto [at, first] = sections_.try_emplace(sectionId, SectionAt{begin, begin});
            section = first ? &at->second : nullptr;
        } else if (section) {
            if (const auto kl = keyLine(line)) {
                // Only the first key of a name is indexed, but lastKey follows every key line so
                // new keys go after all of them.
                keys_.try_emplace(sectionId + '\n' + lowered(kl->key),
                                  KeyAt{begin, begin + kl->keyEnd});
                section->lastKey = begin;
            }
        }
        // A last line without "\n" ends the scan.
        begin = nl == std::string::npos ? text_.size() : nl + 1;
    }
}

std::optional<ProfileFile> ProfileFile::load(const fs::path& path, std::ostream& log) {
    const std::u8string utf8 = path.u8string();
    const std::string name(utf8.begin(), utf8.end());
    FileFailure why;
    // One byte past the limit is read, enough to tell a too-large file without reading all of it.
    const auto bytes = readFilePrefix(name, kMostProfileBytes + 1, &why);
    if (!bytes) {
        // A missing file is not an error: it yields an empty profile that set can fill and save
        // can create.
        if (why.problem == FileProblem::NotFound) return ProfileFile{};
        return std::nullopt;
    }
    if (bytes->size() > kMostProfileBytes) {
        log << describeFailure({FileProblem::TooLarge, {}}, name, Lang::English) << " (more than "
            << kMostProfileBytes << " bytes); it is not used\n";
        return std::nullopt;
    }
    return fromText(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::optional<std::string> ProfileFile::get(std::string_view section, std::string_view key) const {
    const auto at = keys_.find(keyId(section, key));
    if (at == keys_.end()) return std::nullopt;
    const std::string_view line =
        std::string_view(text_).substr(at->second.line, lineEnd(at->second.line) - at->second.line);
    // An indexed line always holds "=", since keyLine required one.
    std::string_view value = line.substr(line.find('=') + 1);
    return std::string(trimSpaces(beforeNul(value)));
}

std::string_view ProfileFile::newLineEnding() const {
    return firstEol_.empty() ? kPlatformEol : firstEol_;
}

void ProfileFile::endLastLine() {
    if (text_.empty() || text_.back() == '\n') return;
    // A CR that ends the text is part of its last line; a LF alone would make it a line ending.
    text_ += text_.back() == '\r' ? kEolCrLf : newLineEnding();
}

// begin must be the start of a line; the new line goes at the start of the next one, after ending
// the last line when begin is on it.
void ProfileFile::insertLineAfter(std::size_t begin, std::string_view line) {
    std::size_t next = text_.find('\n', begin);
    if (next == std::string::npos) {
        endLastLine();
        next = text_.size();
    } else {
        ++next;
    }
    text_.insert(next, std::string(line) + std::string(newLineEnding()));
}

bool ProfileFile::set(std::string_view section, std::string_view key, std::string_view value) {
    if (!usableName(section) || section.find(']') != section.npos) return false;
    if (!usableName(key) || key.find('=') != key.npos || key.front() == ';' || key.front() == '[')
        return false;
    if (hasLineBreakOrNul(value)) return false;

    const std::string entry = std::string(key) + "=" + std::string(value);
    if (const auto at = keys_.find(keyId(section, key)); at != keys_.end()) {
        const KeyAt k = at->second;
        // Everything from just after the key name to the line end is replaced, so leading spaces
        // and the key's spelling stay.
        text_.replace(k.keyEnd, lineEnd(k.line) - k.keyEnd, "=" + std::string(value));
    } else if (const auto s = sections_.find(lowered(section)); s != sections_.end()) {
        // lastKey is the header while the section has no keys, so the first key goes right under
        // it.
        insertLineAfter(s->second.lastKey, entry);
    } else {
        const std::string eol(newLineEnding());
        if (!text_.empty()) {
            // After a blank line, unless the file already ends in one.
            const std::size_t lastBegin =
                text_.back() == '\n' ? text_.rfind('\n', text_.size() - 2) : text_.rfind('\n');
            const std::size_t begin = lastBegin == std::string::npos ? 0 : lastBegin + 1;
            const bool blank =
                trimSpaces(std::string_view(text_).substr(begin, lineEnd(begin) - begin)).empty();
            endLastLine();
            // For "x=1\n" the last line is not blank, so a blank line separates it from the new
            // header; "x=1\n\n" gets none.
            if (!blank) text_ += eol;
        }
        text_ += "[" + std::string(section) + "]" + eol + entry + eol;
    }
    // Every edit shifts offsets after it, so the index is rebuilt in full.
    index();
    return true;
}

bool ProfileFile::save(const fs::path& path) const {
    std::error_code ec;
    const fs::path folder = path.parent_path();
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) return false;
    }
    // Written to a temporary file beside it and renamed over it, like a data file.
    const std::string content = text();
    const std::u8string utf8 = path.u8string();
    return replaceFileContents(
        std::string(utf8.begin(), utf8.end()),
        std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

std::optional<std::string> readProfileString(const fs::path& path, std::string_view section,
                                             std::string_view key) {
    const auto file = ProfileFile::load(path);
    if (!file) return std::nullopt;
    return file->get(section, key);
}

bool writeProfileString(const fs::path& path, std::string_view section, std::string_view key,
                        std::string_view value) {
    auto file = ProfileFile::load(path);
    // A failed load, a refused value and a failed save all give false; a missing file starts empty
    // and is created.
    return file && file->set(section, key, value) && file->save(path);
}

}  // namespace hb
