#pragma once
// Profile (INI) files read and written the way the Windows profile functions do it: section
// and key names match without regard to case, values come back trimmed, and writing one value
// keeps every other line of the file (comments, blank lines, order, line endings) as it was.
//
// The text is held once and indexed once, so a lookup costs the same in a file of any length;
// a file larger than kMostProfileBytes is not read at all.
#include <cstddef>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hb {

// How profile names (and words such as "True") compare: ASCII letters without regard to case.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// The largest profile file read: far above any real settings file or version table, far below
// what would make start-up slow.
inline constexpr std::size_t kMostProfileBytes = 1 << 20;

class ProfileFile {
  public:
    // An empty profile; new lines end the way text files do on this platform.
    ProfileFile() = default;

    // Parses profile text. Lines end in CR LF or LF; a leading UTF-8 byte-order mark is kept.
    static ProfileFile fromText(std::string_view text);
    // Loads a file. A missing file gives an empty profile. Nothing when the path exists but
    // cannot be read as a file, or the file is larger than kMostProfileBytes (said in a line on
    // log), so that a caller uses its defaults and never writes over what it could not read.
    static std::optional<ProfileFile> load(const std::filesystem::path& path,
                                           std::ostream& log = std::clog);

    // The value of a key: its text after "=", cut before a NUL character and trimmed of
    // surrounding spaces and tabs. The first section and the first key of that name count.
    // Lines before the first section, comments (";") and lines without "=" hold no keys.
    std::optional<std::string> get(std::string_view section, std::string_view key) const;

    // Sets a key to a value, written as key=value. An existing key keeps its place and its
    // spelling; a new key goes after the last key of its section; a new section goes at the end
    // of the file. Refuses (false, nothing changed) what would break the file or not read back
    // as the same names: a line break or NUL anywhere, an empty or space-padded name, "]" in a
    // section name, "=" in a key name or a key name beginning with ";" or "[".
    bool set(std::string_view section, std::string_view key, std::string_view value);

    // The whole file as it would be written.
    std::string text() const { return bom_ + text_; }

    // Writes the file: first to a temporary file in the same folder, then renamed over the
    // target, so that a failed write leaves the old file whole. Creates the folder when it is
    // missing. False when anything fails.
    bool save(const std::filesystem::path& path) const;

  private:
    // Where a section or key line starts in text_.
    struct SectionAt {
        std::size_t header;   // its header line
        std::size_t lastKey;  // its last key line, or the header while it has none
    };
    struct KeyAt {
        std::size_t line;
        std::size_t keyEnd;  // just after the key's last character
    };

    // Rebuilds the index of text_.
    void index();
    std::size_t lineEnd(std::size_t begin) const;
    // Gives the last line an ending when it has none.
    void endLastLine();
    // Inserts a line after the line that starts at begin.
    void insertLineAfter(std::size_t begin, std::string_view line);
    std::string_view newLineEnding() const;

    std::string bom_;
    std::string text_;
    std::string_view firstEol_;  // the ending of the first ended line; empty when there is none
    // The first section of each name (lower case) and the keys of those sections ("section\nkey",
    // lower case), at their first line.
    std::unordered_map<std::string, SectionAt> sections_;
    std::unordered_map<std::string, KeyAt> keys_;
};

// One-shot helpers: read one value from a file, or set one value in a file and save it.
// Writing fails, and leaves the file untouched, when the file exists but cannot be read.
std::optional<std::string> readProfileString(const std::filesystem::path& path,
                                             std::string_view section, std::string_view key);
bool writeProfileString(const std::filesystem::path& path, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace hb
