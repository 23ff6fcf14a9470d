#include "sim_options.h"

#include <charconv>
#include <string_view>

#include "data/model.h"
#include "data/numbers.h"

namespace hb::sim {
namespace {

// A memory address in decimal or, with a 0x prefix, in hexadecimal.
std::optional<int> parseAddress(std::string_view s) {
    int value = 0;
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        s.remove_prefix(2);
        base = 16;
    }
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    if (value < 0 || value >= static_cast<int>(kMemorySize)) return std::nullopt;
    return value;
}

std::string fourCharacters(std::string text) {
    text.resize(4, ' ');
    return text;
}

}  // namespace

std::string simUsage() {
    return R"(usage: hb7210-sim --link PATH [options]

A simulated HB-7210 radio on a pseudo-terminal. PATH becomes a symbolic link to the
terminal's device; open it as the serial port. Sessions are served one after another until
the program is ended (SIGINT or SIGTERM), which removes the link.

Radio:
  --model CODE        model type code in the identification answer (default KQ47)
  --model-no N        model number byte (default: the number of the model code)
  --band 0|1          band code: 0 for 28-29.7 MHz, 1 for 24.715-30.105 MHz (default 0)
  --firmware TEXT     firmware version text (default V700)
  --load FILE         start from this 8192-byte memory image instead of a blank radio
  --save FILE         write the memory image here after every session closed by the end frame

Faults (each fires once, the first time it applies, unless --always is given):
  --silent-program    do not acknowledge "PROGRAM"
  --silent-identify   do not answer the identify frame
  --drop-block ADDR   do not answer the read or write block that holds ADDR (a write is not
                      stored)
  --corrupt-block ADDR  answer the read of the block that holds ADDR with a bad checksum
  --wrong-address ADDR  answer the read of the block that holds ADDR naming the next block's
                      address
  --no-ack-ack        do not acknowledge the PC's acknowledge
  --silent-end        do not acknowledge the end frame (the session ends all the same)
  --always            every fault fires on every occasion instead of once
ADDR is decimal or hexadecimal with 0x (0x1D00).

Timing and output:
  --pace              take in and give out bytes at 9600 baud, 8N1 (about 1.04 ms per byte)
  --log               print every frame and the length of every session on standard error
  --help              this text
)";
}

std::optional<SimOptions> parseSimOptions(const std::vector<std::string>& args,
                                          std::string& error) {
    SimOptions o;
    bool modelNoGiven = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        const auto addressFault = [&](Fault f) -> bool {
            const auto v = value();
            if (!v) return false;
            const auto address = parseAddress(*v);
            if (!address) {
                error = a + ": not an address of the memory: " + *v;
                return false;
            }
            o.faults.emplace_back(f, *address);
            return true;
        };

        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--link" || a == "--model" || a == "--firmware" || a == "--load" ||
                   a == "--save") {
            const auto v = value();
            if (!v) return std::nullopt;
            if (a == "--link") o.linkPath = *v;
            if (a == "--model") o.identity.modelCode = fourCharacters(*v);
            if (a == "--firmware") o.identity.firmware = fourCharacters(*v);
            if (a == "--load") o.loadPath = *v;
            if (a == "--save") o.savePath = *v;
        } else if (a == "--model-no" || a == "--band") {
            const auto v = value();
            if (!v) return std::nullopt;
            const auto n = parseInteger(*v);
            const bool band = a == "--band";
            if (!n || *n < 0 || *n > (band ? 1 : 255)) {
                error = a + ": " + *v + (band ? " is not 0 or 1" : " is not 0-255");
                return std::nullopt;
            }
            if (band) {
                o.identity.band = static_cast<int>(*n);
            } else {
                o.identity.modelNo = static_cast<int>(*n);
                modelNoGiven = true;
            }
        } else if (a == "--silent-program") {
            o.faults.emplace_back(Fault::SilentProgram, -1);
        } else if (a == "--silent-identify") {
            o.faults.emplace_back(Fault::SilentIdentify, -1);
        } else if (a == "--no-ack-ack") {
            o.faults.emplace_back(Fault::NoAckAck, -1);
        } else if (a == "--silent-end") {
            o.faults.emplace_back(Fault::SilentEnd, -1);
        } else if (a == "--drop-block") {
            if (!addressFault(Fault::DropBlock)) return std::nullopt;
        } else if (a == "--corrupt-block") {
            if (!addressFault(Fault::CorruptBlock)) return std::nullopt;
        } else if (a == "--wrong-address") {
            if (!addressFault(Fault::WrongAddress)) return std::nullopt;
        } else if (a == "--always") {
            o.faultsAlways = true;
        } else if (a == "--pace") {
            o.pace = true;
        } else if (a == "--log") {
            o.log = true;
        } else {
            error = "unknown option: " + a;
            return std::nullopt;
        }
    }
    if (!modelNoGiven) o.identity.modelNo = modelNumber(o.identity.modelCode);
    if (!o.help && o.linkPath.empty()) {
        error = "--link PATH is required";
        return std::nullopt;
    }
    return o;
}

}  // namespace hb::sim
