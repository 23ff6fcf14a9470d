#pragma once
// Program-wide state, one object owned by the application and passed by reference.
#include <string>

#include "data/model.h"
#include "data/print_choice.h"
#include "data/radio_info.h"
#include "data/state_parts.h"
#include "lang/text.h"

namespace hb {

struct LanguageState {
    Lang current = Lang::English;
    Lang system = Lang::English;
    Lang previous = Lang::English;
};

// Where the program lives: the program folder holds the executables and Init/, the
// installation root holds Version.ini and language/mysetup.ini.
struct Paths {
    std::string programDir;
    std::string root;
};

struct AppState {
    ModelIdentity id;
    Document doc;
    RadioInfo radioInfo;
    // Set by the first successful radio-information read of the run; until then radioInfo
    // holds only the defaults and is not offered for printing.
    bool radioInfoRead = false;
    Settings settings;
    LanguageState language;
    VersionTable versions;
    Paths paths;
    // The last print choice, offered again until the program ends.
    PrintChoice printChoice;
    // Files this run keeps writing to (the serial trace): nothing else may be saved over them.
    std::vector<std::string> openOutputs;

    Lang lang() const { return language.current; }
};

}  // namespace hb
