#pragma once
// The configuration a program run starts with: the built-in defaults of the record and of the
// radio information, then the template files of the Init folder when they are there.
#include <string>

#include "data/app_state.h"
#include "data/radio_data.h"
#include "data/radio_info.h"

namespace hb {

struct Date {
    int year = 2000;
    int month = 1;
    int day = 1;
};

// Today's date, for the dates the defaults carry. Tests fix it.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual Date today() const = 0;
};

// "20240131".
std::string dateDigits(Date date);
// The short-date form of the radio-information dates: "2024-01-31", the same in every locale
// so that the texts do not depend on the machine they were made on.
std::string shortDate(Date date);

// The built-in record for the identity in force: six groups with one channel each, the option
// words, the carried blocks, the test frequencies of the band and the model-block dates. The
// model code, model number and band type are filled by packing the model block (document.h).
RadioData builtInRecord(const ModelIdentity& id, Date today);
RadioInfo defaultRadioInfo(const ModelIdentity& id, Date today);

enum class TemplateKind {
    Startup,      // "<band type>_HB-7210.dat": the first document of a run, Initial Setting
    NewDocument,  // "<band type>_HB-7210_New.dat": start-up preparation and File > New
};

// <programDir>/Init/<band type>_<name>; the band type is that of bandText.
std::string templatePath(const std::string& programDir, std::string_view bandText,
                         TemplateKind kind);

// Reads the template of the band in force into the document. A template replaces CurData and
// FileData and sets DataVer, the model type and the band from its record. A template that is
// missing, unreadable or shorter than a record changes nothing but the snapshot and shows
// nothing; only the first 18863 bytes of a longer one are used. True when one was loaded.
bool loadTemplate(AppState& app, TemplateKind kind);

// Everything start-up prepares after the settings are read: the document state of a new
// document, the built-in record and radio information, the new-document template and the
// snapshot.
void prepareStartupConfiguration(AppState& app, const Clock& clock);

}  // namespace hb
