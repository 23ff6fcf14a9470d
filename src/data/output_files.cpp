/*
 * Decides whether two names reach the same file, and uses that to find an output that would
 * overwrite an input or another output. sameFile is the single test. findFileClash applies it pair
 * by pair, chosenOutputClash gathers the names from the application state for a file picked in a
 * dialog, and fileClashText words the refusal.
 */
#include "data/output_files.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "data/data_file.h"
#include "data/exchange_words.h"
#include "lang/file_texts.h"

namespace hb {

bool sameFile(const std::string& a, const std::string& b) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // Both there: the same file on the disk (a hard link has no other way to tell).
    if (fs::equivalent(fsPath(a), fsPath(b), ec) && !ec) return true;
    std::error_code ecA, ecB;
    // weakly_canonical resolves links and dots for the part of the path that exists and keeps the
    // rest as written, so "dir/../new.txt" and "new.txt" compare equal. An error on either name
    // counts as different files.
    const fs::path placeA = fs::weakly_canonical(fs::absolute(fsPath(a), ecA), ecA);
    const fs::path placeB = fs::weakly_canonical(fs::absolute(fsPath(b), ecB), ecB);
    return !ecA && !ecB && placeA == placeB;
}

std::optional<FileClash> findFileClash(std::span<const std::string> inputs,
                                       std::span<const std::string> outputs) {
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (const std::string& input : inputs)
            if (sameFile(outputs[i], input)) return FileClash{outputs[i], input, false};
        // Each output is compared only with earlier outputs, so every pair is tested once and the
        // later name is reported.
        for (std::size_t j = 0; j < i; ++j)
            if (sameFile(outputs[i], outputs[j])) return FileClash{outputs[i], outputs[j], true};
    }
    return std::nullopt;
}

std::optional<FileClash> chosenOutputClash(const AppState& app, const std::string& path,
                                           bool savesTheDocument) {
    std::vector<std::string> inputs;
    // When the document itself is being saved, writing its own data file is allowed.
    if (!savesTheDocument) inputs.push_back(app.doc.CurFileName);
    std::vector<std::string> outputs = app.openOutputs;
    outputs.push_back(path);
    return findFileClash(inputs, outputs);
}

std::string fileClashText(const FileClash& clash, Lang lang) {
    return fillIn(clash.otherIsOutput ? filemsg::OutputIsOutput : filemsg::OutputIsInput, lang,
                  {clash.output, clash.other});
}

}  // namespace hb
