#include "data/profile_file.h"

#include <algorithm>
#include <fstream>
#include <system_error>

#include "data/data_file.h"
#include "data/fixed_text.h"
#include "data/numbers.h"

namespace hb {
namespace {

namespace fs = std::filesystem;
using namespace std::string_view_literals;

constexpr std::string_view kBom = "\xEF\xBB\xBF";

#ifdef _WIN32
constexpr std::string_view kPlatformEol = "\r\n";
#else
constexpr std::string_view kPlatformEol = "\n";
#endif

// The name of a section header line ("[name]", spaces allowed around and inside the brackets).
std::optional<std::string_view> sectionName(std::string_view line) {
    line = trimSpaces(line);
    if (line.empty() || line.front() != '[') return std::nullopt;
    line.remove_prefix(1);
    const std::size_t close = line.find(']');
    if (close != std::string_view::npos) line = line.substr(0, close);
    return trimSpaces(line);
}

struct KeyLine {
    std::string_view key;
    std::size_t keyEnd;  // position in the line just after the key's last character
    std::string_view value;
};

std::optional<KeyLine> keyLine(std::string_view line) {
    const std::string_view trimmed = trimSpaces(line);
    if (trimmed.empty() || trimmed.front() == ';' || trimmed.front() == '[') return std::nullopt;
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return std::nullopt;
    const std::string_view key = trimSpaces(line.substr(0, eq));
    if (key.empty()) return std::nullopt;
    const std::size_t keyEnd = static_cast<std::size_t>(key.data() - line.data()) + key.size();
    return KeyLine{key, keyEnd, line.substr(eq + 1)};
}

bool hasLineBreakOrNul(std::string_view s) {
    return s.find_first_of("\r\n\0"sv) != s.npos;
}

bool usableName(std::string_view name) {
    return !name.empty() && trimSpaces(name).size() == name.size() && !hasLineBreakOrNul(name);
}

}  // namespace

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    auto lower = [](char c) {
        return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](char x, char y) { return lower(x) == lower(y); });
}

ProfileFile ProfileFile::fromText(std::string_view text) {
    ProfileFile file;
    if (text.substr(0, kBom.size()) == kBom) {
        file.bom_ = kBom;
        text.remove_prefix(kBom.size());
    }
    while (!text.empty()) {
        const std::size_t nl = text.find('\n');
        if (nl == std::string_view::npos) {
            file.lines_.push_back({std::string(text), ""});
            break;
        }
        std::string_view body = text.substr(0, nl);
        const bool crlf = !body.empty() && body.back() == '\r';
        if (crlf) body.remove_suffix(1);
        file.lines_.push_back({std::string(body), crlf ? "\r\n" : "\n"});
        text.remove_prefix(nl + 1);
    }
    return file;
}

std::optional<ProfileFile> ProfileFile::load(const fs::path& path) {
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (status.type() == fs::file_type::not_found) return ProfileFile{};
    if (ec || status.type() != fs::file_type::regular) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return std::nullopt;
    return fromText(text);
}

std::optional<std::size_t> ProfileFile::findSection(std::string_view section) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = sectionName(lines_[i].text);
        if (name && equalsIgnoreCase(*name, section)) return i;
    }
    return std::nullopt;
}

std::optional<std::string> ProfileFile::get(std::string_view section, std::string_view key) const {
    const auto start = findSection(section);
    if (!start) return std::nullopt;
    for (std::size_t i = *start + 1; i < lines_.size() && !sectionName(lines_[i].text); ++i) {
        const auto kl = keyLine(lines_[i].text);
        if (!kl || !equalsIgnoreCase(kl->key, key)) continue;
        return std::string(trimSpaces(beforeNul(kl->value)));
    }
    return std::nullopt;
}

std::string_view ProfileFile::newLineEnding() const {
    for (const Line& line : lines_) {
        if (!line.eol.empty()) return line.eol;
    }
    return kPlatformEol;
}

bool ProfileFile::set(std::string_view section, std::string_view key, std::string_view value) {
    if (!usableName(section) || section.find(']') != section.npos) return false;
    if (!usableName(key) || key.find('=') != key.npos || key.front() == ';' || key.front() == '[')
        return false;
    if (hasLineBreakOrNul(value)) return false;

    const std::string eol(newLineEnding());
    // Lines are inserted after `at`; a last line without an ending gets one first.
    auto insertAfter = [&](std::size_t at, std::string text) {
        if (lines_[at].eol.empty()) lines_[at].eol = eol;
        lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at + 1), {std::move(text), eol});
    };

    const auto start = findSection(section);
    if (!start) {
        if (!lines_.empty() && !trimSpaces(lines_.back().text).empty()) {
            insertAfter(lines_.size() - 1, "");
        }
        const std::string header = "[" + std::string(section) + "]";
        if (lines_.empty())
            lines_.push_back({header, eol});
        else
            insertAfter(lines_.size() - 1, header);
        insertAfter(lines_.size() - 1, std::string(key) + "=" + std::string(value));
        return true;
    }

    std::size_t lastKey = *start;
    for (std::size_t i = *start + 1; i < lines_.size() && !sectionName(lines_[i].text); ++i) {
        const auto kl = keyLine(lines_[i].text);
        if (!kl) continue;
        if (equalsIgnoreCase(kl->key, key)) {
            lines_[i].text = lines_[i].text.substr(0, kl->keyEnd) + "=" + std::string(value);
            return true;
        }
        lastKey = i;
    }
    insertAfter(lastKey, std::string(key) + "=" + std::string(value));
    return true;
}

std::string ProfileFile::text() const {
    std::string out = bom_;
    for (const Line& line : lines_) {
        out += line.text;
        out += line.eol;
    }
    return out;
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
    return file && file->set(section, key, value) && file->save(path);
}

}  // namespace hb
