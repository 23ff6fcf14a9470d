#pragma once
// What a reader of a PDF file sees: its text as pdftotext (poppler-utils) extracts it, page by
// page, and its page size as pdfinfo reports it.
#include <QProcess>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <vector>

namespace hb::testing {

// The output of a poppler tool, or nothing when it could not run or failed.
inline std::optional<std::string> popplerOutput(const QString& tool, const QStringList& args) {
    QProcess p;
    p.start(tool, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return std::nullopt;
    return p.readAllStandardOutput().toStdString();
}

// The text of every page, laid out as on paper (one line per printed line).
inline std::vector<std::string> pdfPages(const std::string& path) {
    const auto text = popplerOutput(
        QStringLiteral("pdftotext"),
        {QStringLiteral("-layout"), QString::fromStdString(path), QStringLiteral("-")});
    std::vector<std::string> pages;
    if (!text) return pages;
    std::string::size_type start = 0;
    for (std::string::size_type ff; (ff = text->find('\f', start)) != std::string::npos;
         start = ff + 1)
        pages.push_back(text->substr(start, ff - start));
    return pages;
}

// pdfinfo's "Page size:" line, e.g. "595.276 x 841.89 pts (A4)".
inline std::string pdfPageSize(const std::string& path) {
    const auto info =
        popplerOutput(QStringLiteral("pdfinfo"), {QString::fromStdString(path)}).value_or("");
    const auto at = info.find("Page size:");
    if (at == std::string::npos) return {};
    auto value = info.substr(at + 10, info.find('\n', at) - at - 10);
    value.erase(0, value.find_first_not_of(' '));
    return value;
}

// The lines of a text with runs of spaces made single and the ends trimmed, so table cells
// on one printed line read as words separated by one space.
inline std::vector<std::string> squeezedLines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    bool space = false;
    for (const char c : text + "\n") {
        if (c == '\n') {
            lines.push_back(line);
            line.clear();
            space = false;
        } else if (c == ' ') {
            space = !line.empty();
        } else {
            if (space) line.push_back(' ');
            space = false;
            line.push_back(c);
        }
    }
    return lines;
}

}  // namespace hb::testing
