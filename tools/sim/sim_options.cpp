/*
 * Declares the simulator's command-line options and turns parsed arguments into SimOptions. Each
 * Option carries its help text and a rule that cmdline::parse applies, so the conversions in
 * parseSimOptions run on values already checked. The order of given options matters: a fault
 * option belongs to the last --radio before it, or to every radio when no --radio precedes it.
 * radiosOf builds the radio list that RadioSeries is constructed from, and savePathFor gives each
 * radio of a series its own image file.
 */
#include "sim_options.h"

#include <charconv>
#include <filesystem>
#include <string_view>

#include "data/model.h"
#include "data/numbers.h"

namespace hb::sim {
namespace {

using cmdline::Option;

// A memory address in decimal or, with a 0x prefix, in hexadecimal.
std::optional<int> parseAddress(std::string_view s) {
    int value = 0;
    int base = 10;
    // "0x" alone is not stripped, so it is read as decimal and rejected by the end check.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    // Trailing characters reject the whole value: "12ab" in decimal fails.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    // Only addresses inside the memory pass, from 0 to kMemorySize - 1; "-5" parses but is
    // rejected here.
    if (value < 0 || value >= static_cast<int>(kMemorySize)) return std::nullopt;
    return value;
}

constexpr cmdline::ValueRule kAddressRule{
    "an address of the memory", [](std::string_view v) { return parseAddress(v).has_value(); }};

std::string fourCharacters(std::string text) {
    // Pads with spaces or cuts: "AB" becomes "AB  ", "ABCDEF" becomes "ABCD".
    text.resize(4, ' ');
    return text;
}

constexpr Option kLink{
    .name = "--link", .valueName = "PATH", .required = true, .rule = {"a path", cmdline::notEmpty}};

constexpr Option kModel{.name = "--model",
                        .valueName = "CODE",
                        .help = "model type code in the identification answer (default KQ47)",
                        .heading = "Radio:"};
// Without it the number is derived from the model code, after any --model.
constexpr Option kModelNo{.name = "--model-no",
                          .valueName = "N",
                          .help = "model number byte (default: the number of the model code)",
                          .rule = {"a whole number from 0 to 255", cmdline::wholeNumberIn<0, 255>}};
constexpr Option kBand{.name = "--band",
                       .valueName = "0|1",
                       .help = "band code: 0 for 28-29.7 MHz, 1 for 24.715-30.105 MHz (default 0)",
                       .rule = {"0 or 1", [](std::string_view v) { return v == "0" || v == "1"; }}};
constexpr Option kFirmware{
    .name = "--firmware", .valueName = "TEXT", .help = "firmware version text (default V700)"};
constexpr Option kLoad{.name = "--load",
                       .valueName = "FILE",
                       .help = "start from this 8192-byte memory image instead of a blank radio"};
constexpr Option kSave{
    .name = "--save",
    .valueName = "FILE",
    .help = "write the memory image here after every session closed by the end frame"};

// "SERIAL[,MODEL[,BAND]]": up to 16 characters of serial number, a model code of up to 4.
std::optional<SeriesRadio> parseRadio(std::string_view value, const Identity& defaults) {
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t comma = value.find(',', from);
        // Empty parts are kept: "A1,,1" gives "A1", "", "1", and the empty model code is rejected
        // below.
        parts.push_back(value.substr(from, comma - from));
        if (comma == std::string_view::npos) break;
        from = comma + 1;
    }
    // parts always holds at least one element, as the loop pushes before it can stop.
    if (parts.size() > 3 || parts[0].empty() || parts[0].size() > 16) return std::nullopt;
    // Starting from defaults, a radio without its own model code or band takes those of --model
    // and --band.
    SeriesRadio radio{defaults, {}};
    radio.identity.serialNo = std::string(parts[0]);
    if (parts.size() > 1) {
        if (parts[1].empty() || parts[1].size() > 4) return std::nullopt;
        radio.identity.modelCode = fourCharacters(std::string(parts[1]));
        // A radio's own model code sets its model number from that code, in place of the default's
        // number.
        radio.identity.modelNo = modelNumber(radio.identity.modelCode);
    }
    if (parts.size() > 2) {
        if (parts[2] != "0" && parts[2] != "1") return std::nullopt;
        radio.identity.band = parts[2] == "1" ? 1 : 0;
    }
    return radio;
}

// The rule checks against Identity{}; whether parseRadio succeeds does not depend on the defaults,
// so the later parse with the real defaults succeeds too.
constexpr Option kRadio{
    .name = "--radio",
    .valueName = "SN[,CODE[,B]]",
    .help =
        "one radio of a series: serial number SN (up to 16 characters),\n"
        "model code and band B (default --model and --band); once per radio,\n"
        "in the order they take the line; fault options after it are its own",
    .rule = {"a serial number of up to 16 characters, optionally with a model code of up to 4 "
             "characters and a band of 0 or 1, separated by commas",
             [](std::string_view v) { return parseRadio(v, Identity{}).has_value(); }},
    .heading =
        "A series of radios (a radio leaves, nothing answers for a pause, the next one\n"
        "answers; SIGUSR1 makes the radio on the line leave at once):"};
constexpr Option kLeaveAfter{
    .name = "--leave-after",
    .valueName = "N",
    .help =
        "each radio leaves after answering N identifications, once the\n"
        "session of the last one is over (default 0: only at SIGUSR1)",
    .rule = {"a whole number from 0 to 1000", cmdline::wholeNumberIn<0, 1000>}};
constexpr Option kPause{.name = "--pause",
                        .valueName = "N",
                        .help = "between two radios, N \"PROGRAM\"s go unanswered (default 1)",
                        .rule = {"a whole number from 0 to 1000", cmdline::wholeNumberIn<0, 1000>}};

constexpr Option kSilentProgram{
    .name = "--silent-program",
    .help = "do not acknowledge \"PROGRAM\"",
    .heading =
        "Faults (each fires once, the first time it applies, unless --always is given;\n"
        "ADDR is decimal, or hexadecimal with 0x as in 0x1D00; in a series, a fault given\n"
        "before any --radio is every radio's):"};
constexpr Option kNoisyProgram{.name = "--noisy-program",
                               .help = "answer \"PROGRAM\" with bytes that fit no frame"};
constexpr Option kSilentIdentify{.name = "--silent-identify",
                                 .help = "do not answer the identify frame"};
constexpr Option kDropBlock{.name = "--drop-block",
                            .valueName = "ADDR",
                            .help =
                                "do not answer the read or write block that holds ADDR (a "
                                "write is not\nstored)",
                            .rule = kAddressRule};
constexpr Option kIgnoreBlock{
    .name = "--ignore-block",
    .valueName = "ADDR",
    .help = "acknowledge the write block that holds ADDR without storing it",
    .rule = kAddressRule};
constexpr Option kCorruptBlock{
    .name = "--corrupt-block",
    .valueName = "ADDR",
    .help = "answer the read of the block that holds ADDR with a bad checksum",
    .rule = kAddressRule};
constexpr Option kWrongAddress{.name = "--wrong-address",
                               .valueName = "ADDR",
                               .help =
                                   "answer the read of the block that holds ADDR naming the "
                                   "next block's\naddress",
                               .rule = kAddressRule};
constexpr Option kNoAckAck{.name = "--no-ack-ack",
                           .help = "do not acknowledge the PC's acknowledge"};
constexpr Option kSilentEnd{
    .name = "--silent-end",
    .help = "do not acknowledge the end frame (the session ends all the same)"};
constexpr Option kAlways{.name = "--always",
                         .help = "every fault fires on every occasion instead of once"};

constexpr Option kPace{
    .name = "--pace",
    .help = "take in and give out bytes at 9600 baud, 8N1 (about 1.04 ms per byte)",
    .heading = "Timing and output:"};
constexpr Option kLog{
    .name = "--log", .help = "print every frame and the length of every session on standard error"};

constexpr Option kOptions[] = {
    kLink,           kModel,     kModelNo,     kBand,         kFirmware,      kLoad,
    kSave,           kRadio,     kLeaveAfter,  kPause,        kSilentProgram, kNoisyProgram,
    kSilentIdentify, kDropBlock, kIgnoreBlock, kCorruptBlock, kWrongAddress,  kNoAckAck,
    kSilentEnd,      kAlways,    kPace,        kLog,
};

// The fault each fault option injects.
struct FaultOption {
    const Option& option;
    Fault fault;
};
// Ties each fault option to the Fault it injects; the loop in parseSimOptions looks up given
// options here.
const FaultOption kFaultOptions[] = {
    {kSilentProgram, Fault::SilentProgram},   {kNoisyProgram, Fault::NoisyProgram},
    {kSilentIdentify, Fault::SilentIdentify}, {kDropBlock, Fault::DropBlock},
    {kIgnoreBlock, Fault::IgnoreBlock},       {kCorruptBlock, Fault::CorruptBlock},
    {kWrongAddress, Fault::WrongAddress},     {kNoAckAck, Fault::NoAckAck},
    {kSilentEnd, Fault::SilentEnd},
};

constexpr std::string_view kText =
    "\n"
    "A simulated HB-7210 radio on a pseudo-terminal. PATH becomes a symbolic link to the\n"
    "terminal's device; open it as the serial port. Sessions are served one after another until\n"
    "the program is ended (SIGINT or SIGTERM), which removes the link.\n"
    "\n"
    "With --radio, radios are served one after another: each answers until its turn ends\n"
    "(--leave-after, or SIGUSR1), then nothing answers for --pause \"PROGRAM\"s, then the next\n"
    "one answers. Each starts blank (or from --load) with its own identification and serial\n"
    "number; after the last one, nothing answers.\n";

}  // namespace

const cmdline::Usage kSimUsage{
    .program = "hb7210-sim",
    .options = kOptions,
    .synopsis = "--link PATH [options]",
    .text = kText,
    .offersVersion = true,
};

std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    const auto parsed = cmdline::parse(args, kSimUsage, error);
    if (!parsed) return std::nullopt;
    SimOptions o;
    o.help = parsed->help;
    o.version = parsed->version;
    if (o.help || o.version) return o;

    o.linkPath = parsed->value(kLink).value_or("");
    // --model also feeds the derived model number below.
    if (const auto v = parsed->value(kModel)) o.identity.modelCode = fourCharacters(*v);
    if (const auto v = parsed->value(kFirmware)) o.identity.firmware = fourCharacters(*v);
    o.loadPath = parsed->value(kLoad).value_or("");
    o.savePath = parsed->value(kSave).value_or("");
    // The rules have checked the numbers.
    if (const auto v = parsed->value(kBand)) o.identity.band = *v == "1" ? 1 : 0;
    const auto modelNo = parsed->value(kModelNo);
    // An explicit --model-no wins over the number derived from the model code.
    o.identity.modelNo = modelNo ? static_cast<int>(parseInteger(*modelNo).value_or(0))
                                 : modelNumber(o.identity.modelCode);
    // Radios and faults in the order given: a fault belongs to the radio named last.
    for (const cmdline::Given& given : parsed->given) {
        // o.identity already holds --model, --model-no, --band and --firmware, so every radio
        // inherits them wherever they stand on the command line.
        if (given.name == kRadio.name) o.series.push_back(*parseRadio(given.value, o.identity));
        for (const FaultOption& f : kFaultOptions) {
            if (given.name != f.option.name) continue;
            // Example: "--drop-block 0x10 --radio A --silent-end" gives the dropped block to every
            // radio and the silent end to A only.
            auto& faults = o.series.empty() ? o.faults : o.series.back().faults;
            // A fault without a value gets -1, so it is not tied to any block.
            faults.emplace_back(f.fault, given.value.empty() ? -1 : *parseAddress(given.value));
        }
    }
    // value_or covers a value parseInteger cannot read, though the rules have already checked it.
    if (const auto v = parsed->value(kLeaveAfter)) o.leaveAfter = int(parseInteger(*v).value_or(0));
    if (const auto v = parsed->value(kPause)) o.pause = int(parseInteger(*v).value_or(1));
    o.faultsAlways = parsed->has(kAlways);
    o.pace = parsed->has(kPace);
    o.log = parsed->has(kLog);
    return o;
}

std::vector<SeriesRadio> radiosOf(const SimOptions& options) {
    // Without --radio, one radio with the shared identity and faults.
    if (options.series.empty()) return {SeriesRadio{options.identity, options.faults}};
    std::vector<SeriesRadio> radios = options.series;
    // Shared faults go in front of each radio's own, so RadioSim::fires tries them first for the
    // same fault.
    for (SeriesRadio& r : radios)
        r.faults.insert(r.faults.begin(), options.faults.begin(), options.faults.end());
    return radios;
}

std::string savePathFor(const SimOptions& options, std::size_t index) {
    // A single radio, or no --save, keeps the path as given; an empty path means no save.
    if (options.series.empty() || options.savePath.empty()) return options.savePath;
    const std::filesystem::path path(options.savePath);
    std::filesystem::path numbered = path.parent_path() / path.stem();
    // Example: "out/img.bin" for index 0 gives "out/img-1.bin", matching the one-based numbers in
    // the log.
    numbered += "-" + std::to_string(index + 1);
    numbered += path.extension();
    return numbered.string();
}

}  // namespace hb::sim
