#pragma once
// The document: the record being edited (CurData), the snapshot of its last load or save
// (FileData), the file it belongs to, and the File-menu operations on them. Everything the
// user is asked goes through a Prompter; everything the main window does in between goes
// through DocumentWindows, so the operations run the same with or without a window.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/app_state.h"
#include "data/file_failure.h"
#include "data/handover.h"
#include "data/prompter.h"
#include "data/radio_data.h"

namespace hb {

// Model block <-> model identity. Packing writes the identity into the record (before every
// save and snapshot); unpacking takes the model type and band from a loaded record, with
// "KQ47" for a blank model code.
void packModelBlock(RadioData& record, const ModelIdentity& id);
void unpackModelBlock(const RadioData& record, ModelIdentity& id);
// Makes a record what a save writes: the model block packed, Version := "V700".
void prepareForSaving(RadioData& record, const ModelIdentity& id);

// Snapshot: pack the model block, Version := "V700", FileData := CurData.
void snapshot(AppState& app);
// The record a save of the document would write now (the snapshot's record), leaving the
// document as it is; and that record's bytes.
std::unique_ptr<RadioData> documentRecord(const AppState& app);
std::vector<std::uint8_t> documentFileBytes(const AppState& app);
// Restore: CurData := FileData, DataVer := Version, unpack the model block.
void restore(AppState& app);

// Whether the user has changed anything that counts: channel counts and, per channel found by
// its number, its number, use flag, frequencies and column flags; the model block; the two
// message lines; option words 0..44. Tones, fine offsets, option words 45..50, the carried
// blocks and the order of the slots in a group do not count.
bool hasUnsavedChanges(const RadioData& cur, const RadioData& file);
inline bool hasUnsavedChanges(const Document& doc) {
    return hasUnsavedChanges(doc.CurData, doc.FileData);
}

// The part of a path after its last "/" or "\".
std::string fileNamePart(std::string_view path);
// "MV_3800ZETA[<band>][File Name:<file>]": the caption the main window's texts set.
std::string programCaption(const AppState& app);
// "<ModelName>[<band>][File Name:<file>]": the caption after New, Open and Save.
std::string documentCaption(const AppState& app);

// What the main window does around the document operations. The command line passes
// NoDocumentWindows.
class DocumentWindows {
  public:
    virtual ~DocumentWindows() = default;
    // Unloads every window except the main window.
    virtual void closeChildWindows() = 0;
    // Applies the current language to the main window's caption, menus and status texts.
    virtual void refreshMainTexts() = 0;
    // Loads and shows the channel table.
    virtual void showChannelTable() = 0;
    virtual void setCaption(const std::string& caption) = 0;
    // Relabels the main window: its texts, then its tree.
    virtual void changeLanguage() = 0;
    virtual void cascade() = 0;
    // The document now comes from a file or a radio: earlier edits are not undone into it.
    virtual void documentReplaced() = 0;
};

class NoDocumentWindows : public DocumentWindows {
  public:
    void closeChildWindows() override {}
    void refreshMainTexts() override {}
    void showChannelTable() override {}
    void setCaption(const std::string&) override {}
    void changeLanguage() override {}
    void cascade() override {}
    void documentReplaced() override {}
};

// How a file of another data version is handed to the software version that can handle it.
struct HandOver {
    ProcessLauncher& launcher;
    // The executable started in the sibling version's folder.
    std::string executableName;
    // Closes the serial port when it is open; may be empty.
    std::function<void()> closePort;
};

enum class OpenResult {
    Opened,
    UnknownVersion,  // "Unknown version Of DataFile!"
    Incompatible,    // the incompatible-version question was asked
    WrongLength,     // "Fail to start the software. This version does not exist."
    FileError,       // "file error."
};

class DocumentCommands {
  public:
    DocumentCommands(AppState& app, Prompter& prompter, DocumentWindows& windows, HandOver handOver)
        : app_(app), prompter_(prompter), windows_(windows), handOver_(std::move(handOver)) {}

    // File > New: asks "All data will be cleared."; OK makes a new document (loadNewDoc).
    void fileNew();
    // File > Open: the unsaved-changes prompt, the open dialog, then the file. On failure the
    // file name in force before is kept. True when a file was opened.
    bool fileOpen();
    // File > Open from the chosen path on (the open dialog's answer, or a file named on the
    // command line): every other window closes, then the file opens. On failure the file name
    // in force before is kept. True when the file was opened.
    bool openChosenFile(const std::string& path);
    // File > Save: Save As for a new document, otherwise the overwrite question and a save to
    // CurFileName. True when the file was written.
    bool fileSave();
    // File > Save As: the save dialog, then a save to the chosen path. True when written.
    bool fileSaveAs();
    // The unsaved-changes prompt of File > Open and of closing the main window. True when the
    // caller may go on: nothing to save, "No", or "Yes" and the save succeeded.
    bool confirmUnsavedChanges();

    // The first document of a run from the start-up template.
    void loadNewDoc1();
    // A new document from the new-document template (File > New, a band change).
    void loadNewDoc();
    // Setup > Initial Setting: the start-up template, caption unchanged.
    void initialSetting();

    // Opens a data file with its checks, in order: version form, compatibility (the question,
    // and on Yes the hand-over), length, read. The document is unchanged unless it opens. A path
    // that is not a regular file is "file error." at once. CurFileName is the caller's.
    OpenResult openDataFile(const std::string& path);
    // The same checks and load for a file's contents already in memory.
    OpenResult openDataBytes(std::span<const std::uint8_t> bytes);

    // Writes the document to CurFileName. On failure shows "file error." with the reason
    // (Prompter::tellWithReason), and the document keeps counting as unsaved. True when written.
    bool saveToCurFileName();

    // Saves a document just read from a radio to CurFileName and only then says "Read Data
    // Completed.". When the save fails, the record read is kept as a new file in recoveryFolder
    // (none when empty), so a long read is not lost, and the user is told where, or that no
    // copy could be kept. True when saved.
    bool saveAfterRead(const std::filesystem::path& recoveryFolder);

  private:
    struct FileProbe;
    OpenResult openProbed(const FileProbe& probe);
    // "file error.", and why, for the file at path.
    void tellFileError(const FileFailure& failure, const std::string& path);
    void loadTemplateDocument(bool startup);
    Lang lang() const { return app_.lang(); }

    AppState& app_;
    Prompter& prompter_;
    DocumentWindows& windows_;
    HandOver handOver_;
};

}  // namespace hb
