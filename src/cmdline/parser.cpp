/*
 * Parses a command's arguments against its Usage table and builds the usage texts from the same
 * table. parse walks the arguments once. Options go into Parsed::given in order and plain
 * arguments into operands. Only the first problem is kept, and it is reported after the loop, so
 * --help wins wherever it appears. Required options and the operand count are checked only after
 * that, and not at all once --version was given. has and value look options up by name, so an
 * alias counts as its option.
 */
#include "cmdline/parser.h"

#include <algorithm>

#include "hb/version.h"

namespace hb::cmdline {
namespace {

// Entries of the option list wider than this put their help after two spaces instead of in
// the column.
constexpr std::size_t kWidestEntry = 22;

// The first entry in table order whose name, or non-empty alias, matches is returned. The pointer
// points into the caller's table.
const Option* findOption(std::span<const Option> options, std::string_view name) {
    for (const Option& o : options)
        if (o.name == name || (!o.alias.empty() && o.alias == name)) return &o;
    return nullptr;
}

bool isHelp(std::string_view arg) {
    return arg == "--help" || arg == "-h";
}

std::string quoted(std::string_view text) {
    return "\"" + std::string(text) + "\"";
}

// "--port DEVICE", or "--yes" for a switch.
std::string withValue(const Option& o) {
    std::string out(o.name);
    if (!o.valueName.empty()) out += " " + std::string(o.valueName);
    return out;
}

// Required options are shown bare and the others in brackets, followed by the operand name once
// whatever the count. For example, an optional --port DEVICE, a required -o FILE and one FILE give
// "[--port DEVICE] -o FILE FILE".
std::string madeSynopsis(const Usage& usage) {
    std::string out;
    for (const Option& o : usage.options) {
        if (!out.empty()) out += ' ';
        out += o.required ? withValue(o) : "[" + withValue(o) + "]";
    }
    if (usage.operands.count > 0) {
        if (!out.empty()) out += ' ';
        out += usage.operands.optional ? "[" + std::string(usage.operands.name) + "]"
                                       : std::string(usage.operands.name);
    }
    return out;
}

// "  -o, --output FILE", as the option list shows an option.
std::string listEntry(const Option& o) {
    std::string out = "  " + std::string(o.name);
    if (!o.alias.empty()) out += ", " + std::string(o.alias);
    if (!o.valueName.empty()) out += " " + std::string(o.valueName);
    return out;
}

// The help column is the widest listed entry, capped at kWidestEntry, plus 2. For example, entries
// of 15 and 19 characters give a column of 21. A 30-character entry does not widen the column.
std::string optionList(std::span<const Option> options) {
    std::size_t column = 0;
    for (const Option& o : options)
        if (!o.help.empty()) column = std::max(column, std::min(listEntry(o).size(), kWidestEntry));
    column += 2;

    std::string out;
    for (const Option& o : options) {
        if (o.help.empty()) continue;
        if (!o.heading.empty()) out += (out.empty() ? "" : "\n") + std::string(o.heading) + "\n";
        std::string line = listEntry(o);
        // An entry at or past the column is padded only by two spaces, so its help follows it
        // directly.
        line.resize(std::max(line.size() + 2, column), ' ');
        std::string_view help = o.help;
        // Each '\n' in the help starts a new line, indented to the column.
        for (std::size_t end; (end = help.find('\n')) != std::string_view::npos;) {
            out += line + std::string(help.substr(0, end)) + "\n";
            help.remove_prefix(end + 1);
            line.assign(column, ' ');
        }
        out += line + std::string(help) + "\n";
    }
    return out;
}

}  // namespace

// An alias was recorded under the option's name, so either spelling is found here.
bool Parsed::has(const Option& option) const {
    return std::any_of(given.begin(), given.end(),
                       [&](const Given& g) { return g.name == option.name; });
}

// Searching from the end makes the last occurrence win. A switch yields an empty string, not
// nothing.
std::optional<std::string> Parsed::value(const Option& option) const {
    for (auto it = given.rbegin(); it != given.rend(); ++it)
        if (it->name == option.name) return it->value;
    return std::nullopt;
}

std::optional<Parsed> parse(std::span<const std::string> args, const Usage& usage,
                            std::string& error) {
    Parsed out;
    // The first problem is reported, but only once the arguments are known not to ask for help.
    std::string problem;
    const auto refuse = [&](std::string text) {
        if (problem.empty()) problem = std::move(text);
    };
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Only the first "--" ends the options. Any later "--" is an operand.
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is shorter than 2 characters and so is taken as an operand.
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            if (usage.optionsEndAtFirstOperand) {
                // The remaining arguments are copied unchecked, including ones that look like
                // options.
                out.operands.assign(args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
                break;
            }
            out.operands.push_back(arg);
            continue;
        }
        // The parse returns at once, discarding any problem already found, such as an earlier
        // unknown option.
        if (isHelp(arg)) {
            out.help = true;
            return out;
        }
        if (usage.offersVersion && arg == "--version") {
            out.version = true;
            // Parsing goes on, so later problems are still reported.
            continue;
        }

        // "--name=value" gives the value in the same argument.
        std::string_view name = arg;
        std::optional<std::string> attached;
        // Only "--" names are split at '='. "--count=5" gives "--count" and "5", while "-o=x" is
        // looked up whole and is unknown.
        if (const auto eq = arg.find('='); arg.starts_with("--") && eq != std::string::npos) {
            name = name.substr(0, eq);
            attached = arg.substr(eq + 1);
        }
        const Option* option = findOption(usage.options, name);
        if (!option) {
            refuse("unknown option: " + std::string(name));
            continue;
        }
        if (option->valueName.empty()) {
            if (attached) refuse(std::string(name) + " takes no value");
            out.given.push_back({option->name, {}});
            continue;
        }
        if (!attached) {
            if (i + 1 >= args.size()) {
                refuse(std::string(name) + " needs a value");
                continue;
            }
            // The next argument is taken as the value even if it starts with '-'. So "--log
            // --info" names a log file "--info".
            attached = args[++i];
        }
        // An option without a rule accepts any value, including an empty one.
        if (option->rule.accepts && !option->rule.accepts(*attached)) {
            refuse(std::string(name) + " takes " + std::string(option->rule.expected) + ", not " +
                   quoted(*attached));
            continue;
        }
        out.given.push_back({option->name, std::move(*attached)});
    }

    if (!problem.empty()) {
        error = problem;
        return std::nullopt;
    }
    // --version skips the required-option and operand checks.
    if (out.version) return out;
    for (const Option& o : usage.options) {
        if (o.required && !out.has(o)) {
            error = "missing " + withValue(o);
            return std::nullopt;
        }
    }
    if (!usage.optionsEndAtFirstOperand) {
        // A negative count counts as 0.
        const auto expected = static_cast<std::size_t>(std::max(usage.operands.count, 0));
        if (out.operands.size() > expected) {
            error = "unexpected argument: " + out.operands[expected];
            return std::nullopt;
        }
        // optional allows no operands at all, but not a partial set. With count 2 and optional,
        // one operand is still reported as missing.
        if (out.operands.size() < expected && !(usage.operands.optional && out.operands.empty())) {
            error = "missing " + std::string(usage.operands.name);
            return std::nullopt;
        }
    }
    return out;
}

// All operands are inputs only when the operands are marked Read. Operands marked Written are not
// counted. For each option, only the value given last is counted.
std::optional<FileClash> fileClash(const Parsed& parsed, const Usage& usage) {
    std::vector<std::string> inputs, outputs;
    if (usage.operands.file == FileUse::Read) inputs = parsed.operands;
    for (const Option& o : usage.options) {
        const auto value = parsed.value(o);
        if (!value) continue;
        if (o.file == FileUse::Read) inputs.push_back(*value);
        if (o.file == FileUse::Written) outputs.push_back(*value);
    }
    return findFileClash(inputs, outputs);
}

std::string usageText(const Usage& usage) {
    std::string head(usage.program);
    if (!usage.command.empty()) head += " " + std::string(usage.command);
    const std::string synopsis =
        usage.synopsis.empty() ? madeSynopsis(usage) : std::string(usage.synopsis);

    std::string out = "usage: " + head + (synopsis.empty() ? "" : " " + synopsis) + "\n";
    if (usage.offersVersion) out += "       " + head + " --version | --help\n";
    out += usage.text;
    // A trailing newline is added only when the text lacks one, so the option list starts after
    // exactly one blank line.
    if (!out.ends_with('\n')) out += '\n';
    const std::string list = optionList(usage.options);
    if (!list.empty()) out += "\n" + list;
    return out;
}

std::string wrongUsageText(const Usage& usage, std::string_view problem) {
    return std::string(usage.program) + ": " + std::string(problem) + "\n" + usageText(usage);
}

std::string versionLine(std::string_view program) {
    return std::string(program) + " " + std::string(kProgramVersion);
}

bool notEmpty(std::string_view value) {
    return !value.empty();
}

}  // namespace hb::cmdline
