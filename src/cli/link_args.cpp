#include "cli/link_args.h"

namespace hb::cli {

LinkArgs linkArgsOf(const cmdline::Parsed& parsed) {
    LinkArgs out;
    out.port = parsed.value(kPortOption);
    out.trace = parsed.value(kTraceOption);
    out.yes = parsed.has(kYesOption);
    // The option's rule has checked the number.
    if (const auto retries = parsed.value(kRetriesOption))
        out.retries = static_cast<int>(parseInteger(*retries).value_or(0));
    return out;
}

}  // namespace hb::cli
