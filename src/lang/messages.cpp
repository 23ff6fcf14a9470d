/*
 * Builds the composed message-box texts from the two-language Text pairs in the chosen language,
 * joining lines with kCrLf, and works on button captions and version strings for those texts.
 */
#include "lang/messages.h"

namespace hb::msg {

std::string versionDisplay(std::string_view version) {
    // Strings shorter than four characters come back unchanged; a longer one keeps only its first
    // two and last two characters, so "V7000" also gives "V7.00".
    if (version.size() < 4) return std::string(version);
    std::string out(version.substr(0, 2));
    out += '.';
    out += version.substr(version.size() - 2);
    return out;
}

std::string incompatibleVersionQuestion(Lang lang, std::string_view dataVersion,
                                        VersionSource source, std::string_view softVer) {
    const Text& kindLine = source == VersionSource::File ? DataFileVersionIs : FirmwareVersionIs;
    std::string out(IncompatibleVersion.in(lang));
    out += kCrLf;
    out += kindLine.in(lang);
    out += ' ';
    out += versionDisplay(dataVersion);
    out += kCrLf;
    out += ProgrammingSoftwareIs.in(lang);
    out += ' ';
    out += versionDisplay(softVer);
    return out;
}

std::string overwriteQuestion(Lang lang, std::string_view fileName) {
    // The quoted name is followed directly by the Overwrite text, with no space between them.
    std::string out = "\"";
    out += fileName;
    out += '"';
    out += Overwrite.in(lang);
    return out;
}

std::string plainCaption(std::string_view caption) {
    std::string out;
    // Tracing "取消(&C)": at '(' the next two characters are "(&" and the one three places on is
    // ')', so all four are skipped; "&Cancel" only loses its '&'.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption.substr(i, 2) == "(&" && i + 3 < caption.size() && caption[i + 3] == ')') {
            i += 3;  // past "(&C)"
            continue;
        }
        if (caption[i] != '&') out += caption[i];
    }
    return out;
}

char acceleratorKey(std::string_view caption) {
    const std::size_t at = caption.find('&');
    // Only the first '&' is looked at, and a trailing '&' gives 0.
    if (at == std::string_view::npos || at + 1 >= caption.size()) return 0;
    const char c = caption[at + 1];
    if (c >= 'A' && c <= 'Z') return static_cast<char>(c - 'A' + 'a');
    // Digits and other characters after the '&' also give 0.
    return c >= 'a' && c <= 'z' ? c : 0;
}

std::string modelMismatch(Lang lang, std::string_view pcModel, std::string_view radioModel) {
    std::string out(ModelTypeWrong.in(lang));
    out += kCrLf;
    out += "PC:";
    out += pcModel;
    out += kCrLf;
    out += "Radio:";
    out += radioModel;
    return out;
}

}  // namespace hb::msg
