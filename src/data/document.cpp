/*
 * Keeps the document record in two copies: CurData, which is edited, and FileData, the record as
 * last saved, opened or loaded. snapshot copies CurData to FileData after packing the model block
 * and version; restore copies the other way and unpacks the identity. Each of them stamps a new
 * generation number. hasUnsavedChanges compares the two copies. DocumentCommands runs the File
 * menu: it asks the user through prompter_ and updates windows_. Opening goes through openProbed,
 * which checks the version, compatibility and length before anything is decoded. Saving goes
 * through replaceFileContents, and the earlier FileData is put back when the save fails.
 */
#include "data/document.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "data/channel_switches.h"
#include "data/data_file.h"
#include "data/defaults.h"
#include "data/output_files.h"
#include "data/profile_file.h"
#include "data/record_layout.h"
#include "data/version_table.h"
#include "lang/file_texts.h"
#include "lang/main_texts.h"
#include "lang/messages.h"

namespace hb {

// ModelType goes into both ModelCode and RadioCode; the band type and model number are derived
// from the identity's texts.
void packModelBlock(RadioData& record, const ModelIdentity& id) {
    record.Model.ModelCode.setWithNul(id.ModelType);
    record.Model.BandType = static_cast<std::int16_t>(bandType(id.BandText));
    record.Model.ModelNo = static_cast<std::int16_t>(modelNumber(id.ModelType));
    record.Model.RadioCode.setWithNul(id.ModelType);
}

void unpackModelBlock(const RadioData& record, ModelIdentity& id) {
    const std::string code = record.Model.ModelCode.code();
    // A record with an empty model code is read as "KQ47".
    id.ModelType = code.empty() ? "KQ47" : code;
    id.setBand(bandTextOf(record.Model.BandType));
}

// snapshot and documentRecord both call this, so any bytes made from the document carry the
// identity in force and kSoftVer.
void prepareForSaving(RadioData& record, const ModelIdentity& id) {
    packModelBlock(record, id);
    record.Version.set(kSoftVer);
}

void snapshot(AppState& app) {
    prepareForSaving(app.doc.CurData, app.id);
    app.doc.FileData = app.doc.CurData;
    // Pre-incrementing gives each snapshot or restore a number larger than any handed out before.
    app.doc.fileGeneration = ++app.doc.generationsMade;
}

std::unique_ptr<RadioData> documentRecord(const AppState& app) {
    // Packing works on a copy, because the AppState is const and its CurData must stay as it is.
    auto record = std::make_unique<RadioData>(app.doc.CurData);
    prepareForSaving(*record, app.id);
    return record;
}

std::vector<std::uint8_t> documentFileBytes(const AppState& app) {
    return encodeRecord(*documentRecord(app));
}

void restore(AppState& app) {
    app.doc.CurData = app.doc.FileData;
    app.doc.fileGeneration = ++app.doc.generationsMade;
    // DataVer is taken from the record's Version before the model block is unpacked.
    app.id.DataVer = app.doc.CurData.Version.code();
    unpackModelBlock(app.doc.CurData, app.id);
}

namespace {

bool sameChannel(const ChInfo& a, const ChInfo& b) {
    const bool sameSwitches =
        std::all_of(kChannelSwitches.begin(), kChannelSwitches.end(),
                    [&](const ChannelSwitch& s) { return a.*s.field == b.*s.field; });
    return a.ChNo == b.ChNo && a.ChUsed == b.ChUsed && a.RxFre == b.RxFre && a.TxFre == b.TxFre &&
           a.Scan == b.Scan && sameSwitches;
}

bool sameGroup(const RadioData& cur, const RadioData& file, int g) {
    if (cur.BandChCount[g] != file.BandChCount[g]) return false;
    const int count = file.channelCount(g);
    for (int c = 1; c <= count; ++c) {
        const ChInfo& wanted = file.slot(g, c);
        // Channels are matched by ChNo and not by slot. If the file has ChNo 1,2 and CurData has
        // 2,1, slot 1 misses and findSlot finds channel 1 elsewhere, so a reordering alone is not
        // a change; a findSlot result of 0 means the channel is gone.
        int k = cur.slot(g, c).ChNo == wanted.ChNo ? c : cur.findSlot(g, wanted.ChNo);
        if (k == 0 || !sameChannel(cur.slot(g, k), wanted)) return false;
    }
    return true;
}

// Option words above this index are not compared.
constexpr int kLastComparedOpt = 44;

}  // namespace

// Compared fields: each group's channels, the model block, both message lines and option words 0
// to 44. No other field of the record takes part.
bool hasUnsavedChanges(const RadioData& cur, const RadioData& file) {
    for (int g = 0; g < kGroups; ++g)
        if (!sameGroup(cur, file, g)) return true;
    if (!(cur.Model == file.Model)) return true;
    if (cur.MsgLine1 != file.MsgLine1 || cur.MsgLine2 != file.MsgLine2) return true;
    for (int i = 0; i <= kLastComparedOpt; ++i)
        if (cur.Opt[i] != file.Opt[i]) return true;
    return false;
}

std::string fileNamePart(std::string_view path) {
    // Both separators count: "C:\\radios\\a.dat" and "/home/a.dat" both give "a.dat".
    const std::size_t sep = path.find_last_of("/\\");
    return std::string(sep == std::string_view::npos ? path : path.substr(sep + 1));
}

namespace {

// A head "X", band text "UHF" and file "/d/a.dat" give "X[UHF][<label>:a.dat]", where the label is
// in the current language.
std::string captionFor(std::string_view head, const AppState& app) {
    std::string out(head);
    out += '[';
    out += app.id.BandText;
    out += "][";
    out += mainwin::FileNameLabel.in(app.lang());
    out += ':';
    out += fileNamePart(app.doc.CurFileName);
    out += ']';
    return out;
}

}  // namespace

std::string programCaption(const AppState& app) {
    return captionFor(kProgramTitle, app);
}
std::string documentCaption(const AppState& app) {
    return captionFor(app.id.ModelName, app);
}

// ---- File menu ----

void DocumentCommands::fileNew() {
    // Clearing does not check for unsaved changes; this warning is the only confirmation.
    if (prompter_.ask(msg::AllDataCleared.in(lang()), Buttons::OkCancel, Icon::Warning) ==
        Answer::Ok)
        loadNewDoc();
}

bool DocumentCommands::fileOpen() {
    if (!confirmUnsavedChanges()) return false;
    const std::optional<std::string> path = prompter_.chooseOpenPath();
    // Cancelling the chooser returns false and leaves the document as it was.
    return path && openChosenFile(*path);
}

bool DocumentCommands::openChosenFile(const std::string& path) {
    // CurFileName is set before opening so that the caption made on success shows the new name; on
    // failure the old name comes back, but PrevFileName keeps the old name either way.
    app_.doc.PrevFileName = app_.doc.CurFileName;
    app_.doc.CurFileName = path;
    windows_.closeChildWindows();
    if (openDataFile(path) == OpenResult::Opened) return true;
    app_.doc.CurFileName = app_.doc.PrevFileName;
    return false;
}

bool DocumentCommands::fileSave() {
    // A new document has no file yet, so Save goes to Save As.
    if (app_.doc.IsNewDoc) return fileSaveAs();
    const std::string question = msg::overwriteQuestion(lang(), fileNamePart(app_.doc.CurFileName));
    if (prompter_.ask(question, Buttons::OkCancel, Icon::Question) != Answer::Ok) return false;
    return saveToCurFileName();
}

bool DocumentCommands::fileSaveAs() {
    const std::optional<std::string> path = prompter_.chooseSavePath(app_.doc.CurFileName);
    if (!path) return false;
    // A chosen path that clashes with another output file is refused before anything is written.
    if (const auto clash = chosenOutputClash(app_, *path, true)) {
        prompter_.tell(fileClashText(*clash, lang()), Icon::Warning);
        return false;
    }
    const std::string before = app_.doc.CurFileName;
    app_.doc.CurFileName = *path;
    if (saveToCurFileName()) return true;
    // The document still belongs to the file it had; the failed name is not kept.
    app_.doc.CurFileName = before;
    return false;
}

bool DocumentCommands::confirmUnsavedChanges() {
    if (!hasUnsavedChanges(app_.doc)) return true;
    switch (prompter_.ask(msg::SaveModified.in(lang()), Buttons::YesNoCancel, Icon::Warning)) {
        case Answer::Yes:
            // Going on after a save that did not happen would lose the changes.
            return app_.doc.IsNewDoc ? fileSaveAs() : saveToCurFileName();
        case Answer::No:
            return true;
        default:
            return false;
    }
}

void DocumentCommands::tellFileError(const FileFailure& failure, const std::string& path) {
    prompter_.tellWithReason(msg::FileError.in(lang()), describeFailure(failure, path, lang()));
}

bool DocumentCommands::saveToCurFileName() {
    // FileData is kept first because the snapshot overwrites it with the bytes about to be
    // written.
    const auto before = std::make_unique<RadioData>(app_.doc.FileData);
    snapshot(app_);
    FileFailure failure;
    if (!replaceFileContents(app_.doc.CurFileName, encodeRecord(app_.doc.FileData), &failure)) {
        // The earlier snapshot comes back, so the unsaved changes are still seen as such.
        app_.doc.FileData = *before;
        tellFileError(failure, app_.doc.CurFileName);
        return false;
    }
    // A document stops being new only once its file exists.
    app_.doc.IsNewDoc = false;
    windows_.setCaption(documentCaption(app_));
    return true;
}

bool DocumentCommands::saveAfterRead(const std::filesystem::path& recoveryFolder) {
    if (saveToCurFileName()) {
        prompter_.tell(msg::ReadCompleted.in(lang()));
        return true;
    }
    // What the save would have written: the snapshot packed the model block into CurData.
    const std::vector<std::uint8_t> bytes = encodeRecord(app_.doc.CurData);
    // Under the name asked for, as a data file the open dialog lists.
    std::string name = fileNamePart(app_.doc.CurFileName);
    // "radio" becomes "radio.dat" and "a.DAT" stays as it is; any name shorter than four
    // characters gets the suffix.
    if (name.size() < 4 || !equalsIgnoreCase(name.substr(name.size() - 4), ".dat")) name += ".dat";
    std::optional<std::string> kept;
    // Without a recovery folder, no copy is tried and the not-kept message is shown.
    if (!recoveryFolder.empty()) kept = keepCopy(recoveryFolder, name, bytes);
    if (kept) {
        prompter_.tell(std::string(filemsg::ReadNotSavedKeptIn.in(lang())) + std::string(kCrLf) +
                       *kept);
    } else {
        prompter_.tell(filemsg::ReadNotSavedNotKept.in(lang()));
    }
    // False even when a copy was kept: the document's own file was not written.
    return false;
}

// ---- New-document operations ----

void DocumentCommands::loadTemplateDocument(bool startup) {
    windows_.closeChildWindows();
    loadTemplate(app_, startup ? TemplateKind::Startup : TemplateKind::NewDocument);
    windows_.refreshMainTexts();
    windows_.showChannelTable();
    // A start-up load shows the program caption, and a new document shows the document caption.
    windows_.setCaption(startup ? programCaption(app_) : documentCaption(app_));
    windows_.cascade();
}

void DocumentCommands::loadNewDoc1() {
    loadTemplateDocument(true);
}
void DocumentCommands::loadNewDoc() {
    loadTemplateDocument(false);
}

// Loads the start-up template like loadNewDoc1, but leaves the main texts and the caption as they
// are.
void DocumentCommands::initialSetting() {
    windows_.closeChildWindows();
    loadTemplate(app_, TemplateKind::Startup);
    windows_.showChannelTable();
    windows_.cascade();
}

// ---- Opening ----

// What the open checks need of a file: its first bytes, its length and, last, its record; and
// the name a failure to read it is reported with.
struct DocumentCommands::FileProbe {
    // Returns up to the given number of bytes from the start, or nothing with the reason filled
    // in.
    std::function<std::optional<std::vector<std::uint8_t>>(std::size_t, FileFailure*)> readPrefix;
    std::function<std::optional<std::uintmax_t>(FileFailure*)> size;
    std::string path;
};

OpenResult DocumentCommands::openDataFile(const std::string& path) {
    // The lambdas capture path by reference and are only called during this openProbed call.
    return openProbed(
        {[&](std::size_t n, FileFailure* why) { return readFilePrefix(path, n, why); },
         [&](FileFailure* why) { return regularFileSize(path, why); }, path});
}

OpenResult DocumentCommands::openDataBytes(std::span<const std::uint8_t> bytes) {
    return openProbed(
        {[bytes](std::size_t n, FileFailure*) {
             const auto part = bytes.first(std::min(n, bytes.size()));
             return std::optional<std::vector<std::uint8_t>>(std::in_place, part.begin(),
                                                             part.end());
         },
         [bytes](FileFailure*) { return std::optional<std::uintmax_t>(bytes.size()); },
         {}});
}

OpenResult DocumentCommands::openProbed(const FileProbe& probe) {
    const auto fail = [&](OpenResult result, const Text& message) {
        prompter_.tell(message.in(lang()));
        return result;
    };
    FileFailure failure;
    const auto fileError = [&] {
        tellFileError(failure, probe.path);
        return OpenResult::FileError;
    };

    // A path that is not a regular file is refused here, before anything opens it.
    const auto head = probe.readPrefix(4, &failure);
    if (!head) return fileError();
    const std::string version =
        readAsCode(std::string_view(reinterpret_cast<const char*>(head->data()), head->size()));
    if (!isValidVersionForm(version))
        return fail(OpenResult::UnknownVersion, msg::UnknownDataVersion);

    if (!isCompatible(app_.versions, app_.id.SoftVer, version)) {
        const std::string question = msg::incompatibleVersionQuestion(
            lang(), version, msg::VersionSource::File, app_.id.SoftVer);
        // Whatever the answer, the open ends here; the current document stays.
        if (prompter_.ask(question, Buttons::YesNo, Icon::None) == Answer::Yes)
            startMatchingSoftware(app_, prompter_, handOver_.launcher, version,
                                  handOver_.executableName, handOver_.closePort);
        return OpenResult::Incompatible;
    }

    const auto size = probe.size(&failure);
    if (!size) return fileError();
    // Both a longer and a shorter file count as the wrong length.
    if (*size != kRecordSize) return fail(OpenResult::WrongLength, msg::NoSuchSoftware);

    const auto bytes = probe.readPrefix(kRecordSize, &failure);
    if (!bytes) return fileError();
    // The file changed length between the looks.
    if (bytes->size() != kRecordSize) return fail(OpenResult::FileError, msg::FileError);
    app_.doc.FileData = decodeRecord(std::span<const std::uint8_t>(*bytes));
    // A compatible older file becomes a record of this version in memory.
    app_.doc.FileData.Version.set(kSoftVer);
    restore(app_);

    windows_.documentReplaced();
    windows_.showChannelTable();
    windows_.setCaption(documentCaption(app_));
    windows_.changeLanguage();
    windows_.cascade();
    // Cleared last, after the windows already show the opened record.
    app_.doc.IsNewDoc = false;
    return OpenResult::Opened;
}

}  // namespace hb
