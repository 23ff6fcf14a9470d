#include "lang/messages.h"

namespace hb::msg {

std::string versionDisplay(std::string_view version) {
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
    std::string out = "\"";
    out += fileName;
    out += '"';
    out += Overwrite.in(lang);
    return out;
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
