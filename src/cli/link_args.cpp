#include "cli/link_args.h"

#include "data/numbers.h"

namespace hb::cli {

std::optional<LinkArgs> parseLinkArgs(const std::vector<std::string>& args,
                                      const LinkArgsAllowed& allowed, std::string& error) {
    LinkArgs out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const bool takesValue =
            a == "--port" || a == "--retries" || (allowed.output && (a == "-o" || a == "--output"));
        if (takesValue && i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        if (a == "--port") {
            out.port = args[++i];
        } else if (a == "--retries") {
            const auto n = parseInteger(args[++i]);
            if (!n || *n < 0 || *n > 1000) {
                error = "--retries needs a whole number from 0 to 1000";
                return std::nullopt;
            }
            out.retries = static_cast<int>(*n);
        } else if (allowed.output && (a == "-o" || a == "--output")) {
            out.output = args[++i];
        } else if (allowed.confirmation && a == "--yes") {
            out.yes = true;
        } else if (a.size() > 1 && a[0] == '-') {
            error = "unknown option: " + a;
            return std::nullopt;
        } else {
            out.positional.push_back(a);
        }
    }
    if (out.port && out.port->empty()) {
        error = "--port needs a device";
        return std::nullopt;
    }
    if (static_cast<int>(out.positional.size()) != allowed.positional) {
        error = allowed.positional == 0 ? "unexpected argument: " + out.positional.front()
                                        : "expected one file name";
        return std::nullopt;
    }
    if (allowed.output && !out.output) {
        error = "-o FILE is required";
        return std::nullopt;
    }
    return out;
}

}  // namespace hb::cli
