/*
 * Gathers the texts the page shows in one language into a single JavaScript object. kTexts pairs
 * each key the page looks up with a core Text, and pageTexts reads every entry in the given
 * language. The column headers, group names and band texts go in as arrays, and the program title
 * as a string. Only the kTexts entries and the headers depend on the language. The title, group
 * names and band texts are taken as they are.
 */
#include "page_texts.h"

#include <string>

#include "data/model.h"
#include "lang/channel_texts.h"
#include "lang/edit_texts.h"
#include "lang/exchange_texts.h"
#include "lang/info_texts.h"
#include "lang/link_texts.h"
#include "lang/main_texts.h"
#include "lang/messages.h"
#include "lang/option_texts.h"
#include "lang/print_texts.h"
#include "lang/web_texts.h"

namespace hb::web {

namespace {

// Holds a reference to the Text, not a string, so the words are read in whatever language
// pageTexts is asked for each time it runs.
struct Named {
    const char* key;
    const Text& text;
};

// Each key is the property name the page reads. Several keys keep the desktop program's menu item
// names while taking their words from other groups; for example, mnuFileExportCsv reads
// exchange::MenuExport. Keys must stay unique, because setting a key that already exists on the
// object replaces the earlier text.
const Named kTexts[] = {
    // Menus: the desktop program's names of the items.
    {"mnuFile", menu::mnuFile},
    {"mnuFileNew", menu::mnuFileNew},
    {"mnuFileOpen", menu::mnuFileOpen},
    {"mnuFileSave", menu::mnuFileSave},
    {"mnuFileSaveAs", menu::mnuFileSaveAs},
    {"mnuFileExportCsv", exchange::MenuExport},
    {"mnuFileImportCsv", exchange::MenuImport},
    {"mnuFileCompare", exchange::MenuCompare},
    {"mnuFileBackups", webpage::MenuBackups},
    {"mnuFilePrint", menu::mnuFilePrint},
    {"mnuEdit", menu::mnuEdit},
    {"mnuEditUndo", edit::Undo},
    {"mnuEditRedo", edit::Redo},
    {"mnuEditUndoStep", edit::UndoStep},
    {"mnuEditRedoStep", edit::RedoStep},
    {"mnuChannelInfo", menu::mnuChannelInfo},
    {"mnuOptFeature", menu::mnuOptFeature},
    {"mnuEmbeddedMsg", menu::mnuEmbeddedMsg},
    {"mnuEMG", menu::mnuEMG},
    {"mnuRowCut", edit::CutRows},
    {"mnuRowCopy", edit::CopyRows},
    {"mnuRowPaste", edit::PasteRows},
    {"mnuRowDelete", edit::DeleteRows},
    {"mnuRowInsert", edit::InsertRow},
    {"mnuRowUp", edit::MoveRowsUp},
    {"mnuRowDown", edit::MoveRowsDown},
    {"mnuRowSort", edit::SortByRx},
    {"mnuRowFill", edit::FillGroup},
    {"mnuProgram", menu::mnuProgram},
    {"mnuReadFromRadio", menu::mnuReadFromRadio},
    {"mnuWriteToRadio", menu::mnuWriteToRadio},
    {"mnuSet", menu::mnuSet},
    {"mnuComm", menu::mnuComm},
    {"mnuLanguage", menu::mnuLanguage},
    {"MnuInitial", menu::MnuInitial},
    {"mnuView", menu::mnuView},
    {"mnuTreeView", menu::mnuTreeView},
    {"mnuViewToolbar", menu::mnuViewToolbar},
    {"mnuViewStatusBar", menu::mnuViewStatusBar},
    {"mnuWindow", menu::mnuWindow},
    {"mnuCloseAll", menu::mnuCloseAll},
    {"mnuHelp", menu::mnuHelp},
    {"mnuHelpAbout", menu::mnuHelpAbout},
    // Buttons.
    {"ok", msg::ButtonOk},
    {"cancel", msg::ButtonCancel},
    {"yes", button::Yes},
    {"no", button::No},
    {"retry", button::Retry},
    {"close", button::Close},
    {"help", button::Help},
    {"print", button::Print},
    // Main window.
    {"dataFile", msg::DataFile},
    {"fileError", msg::FileError},
    {"languageSetup", label::LanguageSetup},
    {"languageMode", label::LanguageMode},
    {"communicationPort", label::CommunicationPort},
    {"versionPrefix", about::VersionPrefix},
    {"aboutTitle", about::WindowTitle},
    // Channel table.
    {"groupLabel", channel::GroupLabel},
    {"bandSelectLabel", channel::BandSelectLabel},
    {"emergencyLabel", channel::EmergencyLabel},
    // Option features, local and radio information.
    {"optionsCaption", option::Caption},
    {"modeOptionFrame", option::ModeOptionFrame},
    {"localCaption", embmsg::Caption},
    {"radioInfoCaption", info::Caption},
    {"dealerFrame", info::DealerFrame},
    // Fill dialog.
    {"fillTitle", edit::fill::Title},
    {"fillFirst", edit::fill::FirstChannel},
    {"fillLast", edit::fill::LastChannel},
    {"fillStart", edit::fill::StartFrequency},
    {"fillStep", edit::fill::Step},
    {"fillOffset", edit::fill::TxOffset},
    {"fillPreview", edit::fill::Preview},
    {"fillReplaces", edit::fill::Replaces},
    {"fillApply", edit::fill::Apply},
    {"fillCancel", edit::fill::Cancel},
    // Print window.
    {"printCaption", print::Caption},
    {"printSelectAll", print::SelectAll},
    {"printClearAll", print::ClearAll},
    {"printItemChannels", print::ItemChannelInfo},
    {"printItemOptions", print::ItemOptionFeatures},
    {"printItemLocal", print::ItemLocalInfo},
    {"printItemRadioInfo", print::ItemEmbeddedMessage},
    {"printAllGroups", print::AllGroups},
    {"printRange", print::Range},
    {"printRadioInfoNotRead", print::RadioInfoNotRead},
    // Channel exchange.
    {"filterNative", exchange::FilterNative},
    {"filterChirp", exchange::FilterChirp},
    {"filterCsv", exchange::FilterCsv},
    // Radio transfers.
    {"progressCompletion", progress::Completion},
    // The page's own.
    {"choosePort", webpage::ChoosePort},
    {"noPortChosen", webpage::NoPortChosen},
    {"portChosen", webpage::PortChosen},
    {"handshaking", webpage::Handshaking},
    {"stopBits", webpage::StopBits},
    {"handshakingNames", webpage::HandshakingNames},
    {"noWebSerial", webpage::NoWebSerial},
    {"usbPort", webpage::UsbPort},
    {"serialPort", webpage::SerialPort},
    {"backupsTitle", webpage::BackupsTitle},
    {"noBackups", webpage::NoBackups},
    {"download", webpage::Download},
    {"paper", webpage::Paper},
    {"portHeld", webpage::PortHeld},
    {"showAllPorts", webpage::ShowAllPorts},
};

}  // namespace

// Builds a fresh object on every call, so changing the language means calling again with the new
// Lang and replacing the old object.
emscripten::val pageTexts(Lang lang) {
    emscripten::val texts = emscripten::val::object();
    // Each entry becomes one string property; for example, texts.ok holds msg::ButtonOk in lang.
    for (const Named& n : kTexts) texts.set(n.key, n.text.str(lang));
    emscripten::val headers = emscripten::val::array();
    // The headers keep the order of channel::kHeaders, so the page can match them to columns by
    // position.
    for (const Text& h : channel::kHeaders) headers.call<void>("push", h.str(lang));
    texts.set("headers", headers);
    // Copied as is, the same in every language.
    texts.set("programTitle", std::string(kProgramTitle));
    // Group names are copied without translation, one array element per group, in the order of
    // channel::kGroupNames.
    texts.set("groupNames", [] {
        emscripten::val names = emscripten::val::array();
        for (std::string_view g : channel::kGroupNames) names.call<void>("push", std::string(g));
        return names;
    }());
    // Always exactly two band texts: kBandText0 at index 0 and kBandText1 at index 1, so the page
    // picks them by those positions.
    texts.set("bandTexts", [] {
        emscripten::val bands = emscripten::val::array();
        bands.call<void>("push", std::string(kBandText0));
        bands.call<void>("push", std::string(kBandText1));
        return bands;
    }());
    return texts;
}

}  // namespace hb::web
