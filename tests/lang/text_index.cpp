/*
 * Builds the index of every interface text by qualified name and answers lookups from it.
 * buildIndex lists the single texts through HB_TEXT, whose stringized argument becomes the key, so
 * "msg::FileError" is both the key and the constant it reads. It then appends each array of texts
 * through addList, one entry per element. allTexts builds that vector once, on its first call, and
 * hands out a view of it, which lookupText searches. A text declared in a header but not listed
 * here stays out of the index until a line is added, and the header check in texts_test reports
 * it.
 */
#include "lang/text_index.h"

#include <vector>

#include "lang/channel_texts.h"
#include "lang/demo_texts.h"
#include "lang/doctor_texts.h"
#include "lang/exchange_texts.h"
#include "lang/file_texts.h"
#include "lang/info_texts.h"
#include "lang/link_texts.h"
#include "lang/main_texts.h"
#include "lang/messages.h"
#include "lang/option_texts.h"
#include "lang/print_texts.h"

namespace hb {
namespace {

// The key of an entry is the name it is written with, so the two cannot drift apart.
#define HB_TEXT(name) \
    TextEntry {       \
#name, name   \
    }

// Appends one entry per element of a fixed-size array, keyed by the list's name and the element's
// index. For example, option::list::kScanMode gives "option::list::kScanMode[0]",
// "option::list::kScanMode[1]" and so on up to N-1. N comes from the array's type, so every
// element is listed and none past the end, in the array's order.
template <std::size_t N>
void addList(std::vector<TextEntry>& out, std::string_view name, const std::array<Text, N>& list) {
    for (std::size_t i = 0; i < N; ++i) {
        // The index is written in decimal with no padding, so the eleventh element is "[10]". The
        // name is used exactly as given, with no namespace added.
        out.push_back({std::string(name) + "[" + std::to_string(i) + "]", list[i]});
    }
}
// Expands to a call that writes into a vector called out, so it only works where out is in scope,
// as in buildIndex after its initializer.
#define HB_TEXT_LIST(name) addList(out, #name, name)

// Returns the entries grouped by area in a fixed order: messages and file messages, menus and the
// main window with labels and buttons, print, exchange, channel, option, progress and port,
// doctor, info, then the lists. Nothing here checks that keys are unique; the tests over allTexts
// check that.
std::vector<TextEntry> buildIndex() {
    // Each HB_TEXT(x) becomes TextEntry{"x", x} with the qualifiers kept as written, so keys are
    // relative to namespace hb, as the header describes. Two lines naming the same constant would
    // give a duplicate key.
    std::vector<TextEntry> out{
        HB_TEXT(msg::AllDataCleared),
        HB_TEXT(msg::DataFile),
        HB_TEXT(msg::FileError),
        HB_TEXT(msg::CannotOpenPort),
        HB_TEXT(msg::ConfirmRead),
        HB_TEXT(msg::ConfirmWrite),
        HB_TEXT(msg::SaveModified),
        HB_TEXT(msg::Overwrite),
        HB_TEXT(msg::CheckConnection),
        HB_TEXT(msg::ReadCompleted),
        HB_TEXT(msg::WriteCompleted),
        HB_TEXT(msg::ModelTypeWrong),
        HB_TEXT(msg::BandTypeWrong),
        HB_TEXT(msg::FreqOutOfRange),
        HB_TEXT(msg::NotIsNumeric),
        HB_TEXT(msg::IncompatibleVersion),
        HB_TEXT(msg::DataFileVersionIs),
        HB_TEXT(msg::FirmwareVersionIs),
        HB_TEXT(msg::ProgrammingSoftwareIs),
        HB_TEXT(msg::NoSuchSoftware),
        HB_TEXT(msg::UnknownDataVersion),
        HB_TEXT(filemsg::NotFound),
        HB_TEXT(filemsg::IsFolder),
        HB_TEXT(filemsg::NotRegularFile),
        HB_TEXT(filemsg::NoPermission),
        HB_TEXT(filemsg::NoSpace),
        HB_TEXT(filemsg::ReadOnlyDisk),
        HB_TEXT(filemsg::NameTooLong),
        HB_TEXT(filemsg::TooLarge),
        HB_TEXT(filemsg::SystemError),
        HB_TEXT(filemsg::ReadNotSavedKeptIn),
        HB_TEXT(filemsg::ReadNotSavedNotKept),
        HB_TEXT(msg::ButtonOk),
        HB_TEXT(msg::ButtonCancel),

        HB_TEXT(menu::mnuFile),
        HB_TEXT(menu::mnuFileNew),
        HB_TEXT(menu::mnuFileOpen),
        HB_TEXT(menu::mnuFileSave),
        HB_TEXT(menu::mnuFileSaveAs),
        HB_TEXT(menu::mnuFilePrint),
        HB_TEXT(menu::mnuFileExit),
        HB_TEXT(menu::mnuModel),
        HB_TEXT(menu::mnuModelInfo),
        HB_TEXT(menu::mnuEdit),
        HB_TEXT(menu::mnuChannelInfo),
        HB_TEXT(menu::mnuOptFeature),
        HB_TEXT(menu::mnuKeyAssignm),
        HB_TEXT(menu::mnuScanInfo),
        HB_TEXT(menu::mnuEmbeddedMsg),
        HB_TEXT(menu::mnuEMG),
        HB_TEXT(menu::mnuProgram),
        HB_TEXT(menu::mnuReadFromRadio),
        HB_TEXT(menu::mnuWriteToRadio),
        HB_TEXT(menu::mnuSet),
        HB_TEXT(menu::mnuComm),
        HB_TEXT(menu::mnuLanguage),
        HB_TEXT(menu::MnuInitial),
        HB_TEXT(menu::mnuView),
        HB_TEXT(menu::mnuTreeView),
        HB_TEXT(menu::mnuViewToolbar),
        HB_TEXT(menu::mnuViewStatusBar),
        HB_TEXT(menu::mnuWindow),
        HB_TEXT(menu::mnuWindowCascade),
        HB_TEXT(menu::mnuCloseAll),
        HB_TEXT(menu::mnuHelp),
        HB_TEXT(menu::mnuHelpTopic),
        HB_TEXT(menu::mnuHelpAbout),
        HB_TEXT(mainwin::FileNameLabel),
        HB_TEXT(label::ModelType),
        HB_TEXT(label::Frequency),
        HB_TEXT(label::ModelInformation),
        HB_TEXT(label::CommunicationPort),
        HB_TEXT(label::PortPrefix),
        HB_TEXT(label::LanguageMode),
        HB_TEXT(label::LanguageSetup),
        HB_TEXT(button::Close),
        HB_TEXT(button::Print),
        HB_TEXT(button::Help),
        HB_TEXT(button::Yes),
        HB_TEXT(button::No),
        HB_TEXT(button::Retry),
        HB_TEXT(language::English),
        HB_TEXT(language::Chinese),
        HB_TEXT(splash::PictureFile),
        HB_TEXT(about::VersionPrefix),
        HB_TEXT(about::SysInfoUnavailable),
        HB_TEXT(about::WindowTitle),
        HB_TEXT(about::SysInfoButton),
        HB_TEXT(demo::CannotStart),

        HB_TEXT(print::Title),
        HB_TEXT(print::SelectAll),
        HB_TEXT(print::ClearAll),
        HB_TEXT(print::Set),
        HB_TEXT(print::ItemChannelInfo),
        HB_TEXT(print::ItemOptionFeatures),
        HB_TEXT(print::ItemLocalInfo),
        HB_TEXT(print::ItemEmbeddedMessage),
        HB_TEXT(print::Range),
        HB_TEXT(print::On),
        HB_TEXT(print::Off),
        HB_TEXT(print::SelectItems),
        HB_TEXT(print::Caption),
        HB_TEXT(print::AllGroups),
        HB_TEXT(print::Preview),
        HB_TEXT(print::SavePdf),
        HB_TEXT(print::PdfFilter),
        HB_TEXT(print::RadioInfoNotRead),
        HB_TEXT(print::RangeOutside),
        HB_TEXT(print::RangeReversed),
        HB_TEXT(print::DatePrinted),
        HB_TEXT(print::NoChannels),
        HB_TEXT(print::UnknownItem),
        HB_TEXT(print::UnknownGroup),
        HB_TEXT(print::UnknownPaper),
        HB_TEXT(print::OutputIsInput),

        HB_TEXT(exchange::MenuExport),
        HB_TEXT(exchange::MenuImport),
        HB_TEXT(exchange::MenuCompare),
        HB_TEXT(exchange::ImportTitle),
        HB_TEXT(exchange::CompareTitle),
        HB_TEXT(exchange::FilterNative),
        HB_TEXT(exchange::FilterChirp),
        HB_TEXT(exchange::FilterCsv),
        HB_TEXT(exchange::HeaderLine),
        HB_TEXT(exchange::HeaderColumn),
        HB_TEXT(exchange::HeaderReason),
        HB_TEXT(exchange::HeaderField),
        HB_TEXT(exchange::ThisDocument),
        HB_TEXT(exchange::NoDifferences),
        HB_TEXT(exchange::Absent),
        HB_TEXT(exchange::ReplaceQuestion),
        HB_TEXT(exchange::ImportGoodRows),
        HB_TEXT(exchange::NothingImported),
        HB_TEXT(exchange::Imported),
        HB_TEXT(exchange::OtherVersion),
        HB_TEXT(exchange::TooLarge),
        HB_TEXT(exchange::reason::NoHeader),
        HB_TEXT(exchange::reason::UnknownHeader),
        HB_TEXT(exchange::reason::MissingColumn),
        HB_TEXT(exchange::reason::BadSeparator),
        HB_TEXT(exchange::reason::WrongColumnCount),
        HB_TEXT(exchange::reason::InvalidUtf8),
        HB_TEXT(exchange::reason::BadQuoting),
        HB_TEXT(exchange::reason::MissingValue),
        HB_TEXT(exchange::reason::NotANumber),
        HB_TEXT(exchange::reason::OutOfBand),
        HB_TEXT(exchange::reason::OffRaster),
        HB_TEXT(exchange::reason::UnknownTone),
        HB_TEXT(exchange::reason::UnknownValue),
        HB_TEXT(exchange::reason::BadGroup),
        HB_TEXT(exchange::reason::ChannelOutOfRange),
        HB_TEXT(exchange::reason::DuplicateChannel),
        HB_TEXT(exchange::reason::TooManyChannels),
        HB_TEXT(exchange::note::IgnoredColumns),
        HB_TEXT(exchange::note::Renumbered),
        HB_TEXT(exchange::note::OtherGroups),
        HB_TEXT(exchange::note::IntoGroup),
        HB_TEXT(exchange::load::Syntax),
        HB_TEXT(exchange::load::UnknownField),
        HB_TEXT(exchange::load::DuplicateField),
        HB_TEXT(exchange::load::WrongKind),
        HB_TEXT(exchange::load::OutOfRange),
        HB_TEXT(exchange::load::TooLong),
        HB_TEXT(exchange::load::NotAByte),
        HB_TEXT(exchange::load::TooManyElements),

        HB_TEXT(channel::header::ChNo),
        HB_TEXT(channel::header::RxFre),
        HB_TEXT(channel::header::TxFre),
        HB_TEXT(channel::header::Busy),
        HB_TEXT(channel::header::Echo),
        HB_TEXT(channel::header::HiCut),
        HB_TEXT(channel::header::Plus10k),
        HB_TEXT(channel::header::NbAnl),
        HB_TEXT(channel::header::Rb),
        HB_TEXT(channel::header::Scan),
        HB_TEXT(channel::header::Decode),
        HB_TEXT(channel::header::Encode),
        HB_TEXT(channel::SwitchDisable),
        HB_TEXT(channel::SwitchEnable),
        HB_TEXT(channel::ScanDel),
        HB_TEXT(channel::ScanAdd),
        HB_TEXT(channel::GroupLabel),
        HB_TEXT(channel::BandSelectLabel),
        HB_TEXT(channel::EmergencyLabel),
        HB_TEXT(channel::CaptionStart),

        HB_TEXT(option::label::Tot),
        HB_TEXT(option::label::RbFreq),
        HB_TEXT(option::label::RbTime),
        HB_TEXT(option::label::CwSideTone),
        HB_TEXT(option::label::FreqStep),
        HB_TEXT(option::label::LcdDisplay),
        HB_TEXT(option::label::ScanMode),
        HB_TEXT(option::label::ScanResumeTime),
        HB_TEXT(option::label::LcdDisplayTx),
        HB_TEXT(option::label::SwrProtectValue),
        HB_TEXT(option::label::BattProtectMin),
        HB_TEXT(option::label::BattProtectMax),
        HB_TEXT(option::label::FmSqDelay),
        HB_TEXT(option::label::AmSqDelay),
        HB_TEXT(option::label::CwSqDelay),
        HB_TEXT(option::label::SingleTone),
        HB_TEXT(option::label::ClarifierMode),
        HB_TEXT(option::label::PushMode),
        HB_TEXT(option::label::MicGain),
        HB_TEXT(option::label::MonGain),
        HB_TEXT(option::label::CwSideVol),
        HB_TEXT(option::label::BeepVol),
        HB_TEXT(option::label::VoxLevel),
        HB_TEXT(option::label::VoxTime),
        HB_TEXT(option::label::TxGate),
        HB_TEXT(option::label::RxNc),
        HB_TEXT(option::label::NrBypass),
        HB_TEXT(option::label::MicType),
        HB_TEXT(option::list::TotOff),
        HB_TEXT(option::list::Off),
        HB_TEXT(option::list::On),
        HB_TEXT(option::check::LsbEnable),
        HB_TEXT(option::check::UsbEnable),
        HB_TEXT(option::check::FmEnable),
        HB_TEXT(option::check::AmEnable),
        HB_TEXT(option::check::PaEnable),
        HB_TEXT(option::check::CwEnable),
        HB_TEXT(option::check::SingleChgData),
        HB_TEXT(option::check::CommonOption),
        HB_TEXT(option::check::SingleChgFreq),
        HB_TEXT(option::check::ComBusy),
        HB_TEXT(option::check::Voic),
        HB_TEXT(option::check::ComEcho),
        HB_TEXT(option::check::ComHiCut),
        HB_TEXT(option::check::ComPlus10k),
        HB_TEXT(option::check::ComNbAnl),
        HB_TEXT(option::check::ComRb),
        HB_TEXT(option::check::SwrProtectEn),
        HB_TEXT(option::check::DcProtectEn),
        HB_TEXT(option::ModeOptionFrame),
        HB_TEXT(option::Caption),

        HB_TEXT(progress::CaptionRead),
        HB_TEXT(progress::CaptionWrite),
        HB_TEXT(progress::Completion),
        HB_TEXT(port::Caption),
        HB_TEXT(port::ListLabel),
        HB_TEXT(port::SearchCaption),
        HB_TEXT(port::detail::Description),
        HB_TEXT(port::detail::Maker),
        HB_TEXT(port::detail::UsbId),
        HB_TEXT(port::detail::SerialNumber),
        HB_TEXT(port::detail::NoDetails),

        HB_TEXT(doctor::PortMissing),
        HB_TEXT(doctor::AdapterNowAt),
        HB_TEXT(doctor::NotInGroup),
        HB_TEXT(doctor::NewLoginNeeded),
        HB_TEXT(doctor::GroupNotYetInLogin),
        HB_TEXT(doctor::NoAccess),
        HB_TEXT(doctor::PortBusy),
        HB_TEXT(doctor::Holder),
        HB_TEXT(doctor::UnnamedProgram),
        HB_TEXT(doctor::SystemSays),
        HB_TEXT(doctor::NoAnswer),
        HB_TEXT(doctor::StoppedAt),
        HB_TEXT(doctor::CheckCable),
        HB_TEXT(doctor::NoRadioFound),
        HB_TEXT(doctor::WrongBytes),
        HB_TEXT(doctor::PartlyWritten),
        HB_TEXT(doctor::PartlyWrittenBackup),
        HB_TEXT(doctor::CheckWriteLabel),
        HB_TEXT(doctor::WriteChecked),
        HB_TEXT(doctor::WriteCheckFailed),
        HB_TEXT(doctor::WriteCheckDifference),
        HB_TEXT(doctor::WriteCheckNotRead),

        HB_TEXT(info::label::RiAreaCode),
        HB_TEXT(info::label::RiSerialNo),
        HB_TEXT(info::label::RiMakeDate),
        HB_TEXT(info::label::RiBatchCode),
        HB_TEXT(info::label::RiUserCode),
        HB_TEXT(info::label::RiRepairDate),
        HB_TEXT(info::label::RiDealerCode),
        HB_TEXT(info::label::RiStockDate),
        HB_TEXT(info::label::RiSaleDate),
        HB_TEXT(info::label::RiSeller),
        HB_TEXT(info::label::RiRepairNote),
        HB_TEXT(info::label::RiRepairNoteDescription),
        HB_TEXT(info::label::RiFirmVer),
        HB_TEXT(info::label::RiRadioType),
        HB_TEXT(info::label::Band),
        HB_TEXT(info::DealerFrame),
        HB_TEXT(info::Caption),
        HB_TEXT(embmsg::Caption),
    };
    // The lists come after the braced initializer because addList appends to out, which only
    // exists once the initializer has built it. Their entries therefore end the index.
    HB_TEXT_LIST(option::list::kFreqStep);
    HB_TEXT_LIST(option::list::kScanMode);
    HB_TEXT_LIST(option::list::kLcdDisplayTx);
    HB_TEXT_LIST(option::list::kClarifierMode);
    HB_TEXT_LIST(option::list::kPushMode);
    HB_TEXT_LIST(option::list::kMicType);
    return out;
}

#undef HB_TEXT
#undef HB_TEXT_LIST

}  // namespace

// The function-local static is built on the first call, only once even if several threads call,
// and lives until the program ends. The returned span therefore stays valid for every later use.
std::span<const TextEntry> allTexts() {
    static const std::vector<TextEntry> index = buildIndex();
    // The vector converts to a span over its own elements, so callers see the static entries
    // themselves.
    return index;
}

// Scans the entries in order and returns the first whose key matches exactly, case included.
// Because keys are unique, that is the only match, and the scan is linear in the number of
// entries.
std::string_view lookupText(std::string_view key, Lang lang) {
    for (const TextEntry& entry : allTexts()) {
        // in picks the text for lang; the tests show English gives en and Chinese gives zh.
        if (entry.key == key) return entry.text.in(lang);
    }
    // No match, including an empty key, gives an empty view. An entry whose text in that language
    // is empty, such as the English-only label, also gives an empty view, so an empty result alone
    // does not show the key is unknown.
    return {};
}

}  // namespace hb
