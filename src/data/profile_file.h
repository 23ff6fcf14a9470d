#pragma once
// Profile (INI) files read and written the way the Windows profile functions do it: section
// and key names match without regard to case, values come back trimmed, and writing one value
// keeps every other line of the file (comments, blank lines, order, line endings) as it was.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace hb {

// How profile names (and words such as "True") compare: ASCII letters without regard to case.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

class ProfileFile {
  public:
    // An empty profile; new lines end the way text files do on this platform.
    ProfileFile() = default;

    // Parses profile text. Lines end in CR LF or LF; a leading UTF-8 byte-order mark is kept.
    static ProfileFile fromText(std::string_view text);
    // Loads a file. A missing file gives an empty profile; nothing when the path exists but
    // cannot be read as a file, so that a caller never writes over what it could not read.
    static std::optional<ProfileFile> load(const std::filesystem::path& path);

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
    std::string text() const;

    // Writes the file: first to a temporary file in the same folder, then renamed over the
    // target, so that a failed write leaves the old file whole. Creates the folder when it is
    // missing. False when anything fails.
    bool save(const std::filesystem::path& path) const;

  private:
    struct Line {
        std::string text;
        std::string eol;  // "\r\n", "\n", or empty for a last line without an ending
    };

    std::optional<std::size_t> findSection(std::string_view section) const;
    std::string_view newLineEnding() const;

    std::string bom_;
    std::vector<Line> lines_;
};

// One-shot helpers: read one value from a file, or set one value in a file and save it.
// Writing fails, and leaves the file untouched, when the file exists but cannot be read.
std::optional<std::string> readProfileString(const std::filesystem::path& path,
                                             std::string_view section, std::string_view key);
bool writeProfileString(const std::filesystem::path& path, std::string_view section,
                        std::string_view key, std::string_view value);

}  // namespace hb
