// The verb table of hb7210ctl: the program dispatches through it, and the tests check the
// manual page and the shell completion against it.
#include "cli/verbs.h"

namespace hb {

std::span<const Verb> allVerbs() {
    static const Verb verbs[] = {kNewVerb,       kCheckVerb,     kDumpVerb,   kLoadVerb,  kDiffVerb,
                                 kExportCsvVerb, kImportCsvVerb, kReadVerb,   kWriteVerb, kInfoVerb,
                                 kPortsVerb,     kPrintVerb,     kBackupsVerb};
    return verbs;
}

}  // namespace hb
