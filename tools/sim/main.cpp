// hb7210-sim: puts the simulated radio on a pseudo-terminal and keeps the time of the line.
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "radio_series.h"
#include "sim_options.h"

namespace {

using hb::sim::RadioSeries;
using hb::sim::SimOptions;

volatile std::sig_atomic_t stopRequested = 0;
void requestStop(int) {
    stopRequested = 1;
}
// SIGUSR1: the radio on the line leaves.
volatile std::sig_atomic_t leaveRequested = 0;
void requestLeave(int) {
    leaveRequested = 1;
}

// One byte on a 9600 baud 8N1 line: start bit, 8 data bits, stop bit.
constexpr std::int64_t kByteNanos = 10LL * 1'000'000'000 / 9600;
// A frame that stops arriving for this long is forgotten, as a real radio's receiver does.
constexpr int kFrameGapMillis = 100;

std::int64_t nowNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

void sleepUntil(std::int64_t nanos) {
    timespec ts{static_cast<time_t>(nanos / 1'000'000'000),
                static_cast<long>(nanos % 1'000'000'000)};
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &ts, nullptr) == EINTR) {
        if (stopRequested) return;
    }
}

bool writeAll(int fd, const std::uint8_t* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool loadMemory(const std::string& path, hb::sim::Memory& memory) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    if (!in.good() && !in.eof()) return false;
    if (bytes.size() != memory.size()) return false;
    for (std::size_t i = 0; i < memory.size(); ++i) memory[i] = static_cast<std::uint8_t>(bytes[i]);
    return true;
}

// Written beside the target and renamed over it, so a reader never sees half a file.
bool saveMemory(const std::string& path, const hb::sim::Memory& memory) {
    const std::string temp = path + ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(memory.data()),
                  static_cast<std::streamsize>(memory.size()));
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(temp, path, ec);
    return !ec;
}

struct Pty {
    int master = -1;
    int slave = -1;  // kept open so the line stays up between the PC's sessions
    std::string slaveName;
};

bool openPty(Pty& pty) {
    pty.master = posix_openpt(O_RDWR | O_NOCTTY);
    if (pty.master < 0 || grantpt(pty.master) != 0 || unlockpt(pty.master) != 0) return false;
    const char* name = ptsname(pty.master);
    if (!name) return false;
    pty.slaveName = name;
    pty.slave = ::open(name, O_RDWR | O_NOCTTY);
    if (pty.slave < 0) return false;
    termios t{};
    if (tcgetattr(pty.slave, &t) != 0) return false;
    cfmakeraw(&t);
    cfsetispeed(&t, B9600);
    cfsetospeed(&t, B9600);
    return tcsetattr(pty.slave, TCSANOW, &t) == 0;
}

bool makeLink(const std::string& linkPath, const std::string& target) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (fs::is_symlink(fs::symlink_status(linkPath, ec))) fs::remove(linkPath, ec);
    fs::create_symlink(target, linkPath, ec);
    if (ec)
        std::fprintf(stderr, "hb7210-sim: cannot make %s: %s\n", linkPath.c_str(),
                     ec.message().c_str());
    return !ec;
}

class Line {
  public:
    Line(const SimOptions& options, RadioSeries& radio, int fd)
        : options_(options), radio_(radio), fd_(fd) {}

    // Serves sessions until a stop is requested; false on a fault of the terminal.
    bool serve() {
        std::vector<std::uint8_t> buffer(4096);
        std::int64_t lastInput = 0;
        while (!stopRequested) {
            pollfd p{fd_, POLLIN, 0};
            const int ready = ::poll(&p, 1, kFrameGapMillis);
            // Before the bytes that woke the poll: a signal sent before the PC wrote them has
            // run its handler by now, so the radio has left before they are heard.
            if (leaveRequested) {
                leaveRequested = 0;
                radio_.leave();
            }
            if (ready < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (ready == 0) {
                if (lastInput != 0 && nowNanos() - lastInput > kFrameGapMillis * 1'000'000LL)
                    radio_.dropPartialFrame();
                continue;
            }
            const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
            if (n < 0) {
                if (errno == EINTR || errno == EAGAIN) continue;
                return false;
            }
            lastInput = nowNanos();
            take(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(n)));
        }
        return true;
    }

  private:
    void take(std::span<const std::uint8_t> bytes) {
        std::int64_t lineStart = nowNanos();
        if (options_.pace) {
            // The bytes arrive one after another at the line's speed.
            lineStart = std::max(lineStart, lineFree_);
            lineFree_ = lineStart + static_cast<std::int64_t>(bytes.size()) * kByteNanos;
            sleepUntil(lineFree_);
        }
        const bool wasInSession = radio_.inSession();
        const int sessionsBefore = radio_.completedSessions();
        if (wasInSession && answeredAt_ != 0) {
            // The PC's turn: from the last byte of the radio's answer to its next request.
            const std::int64_t reaction = lineStart - answeredAt_;
            reactions_.push_back(reaction);
        }
        answeredAt_ = 0;
        const auto answer = radio_.receive(bytes);
        if (!wasInSession && radio_.inSession()) {
            sessionStart_ = lineStart;
            reactions_.clear();
        }
        send(answer);
        if (radio_.completedSessions() != sessionsBefore) finishSession();
    }

    void send(const std::vector<std::uint8_t>& answer) {
        if (answer.empty()) return;
        if (!options_.pace) {
            writeAll(fd_, answer.data(), answer.size());
            answeredAt_ = nowNanos();
            return;
        }
        // The answer starts as soon as the request is in, and each byte leaves when its last
        // bit is on the line. The schedule is absolute: when this process wakes up late, the
        // bytes that are due go out at once, so its own delays do not add up.
        std::int64_t due = lineFree_;
        for (const std::uint8_t b : answer) {
            due += kByteNanos;
            sleepUntil(due);
            writeAll(fd_, &b, 1);
        }
        lineFree_ = due;
        answeredAt_ = nowNanos();
    }

    void finishSession() {
        if (options_.log) {
            const double seconds = double(nowNanos() - sessionStart_) / 1e9;
            std::int64_t total = 0, longest = 0, median = 0;
            for (const std::int64_t r : reactions_) {
                total += r;
                longest = std::max(longest, r);
            }
            if (!reactions_.empty()) {
                // The typical turn, apart from the odd one the machine's scheduling stretched.
                auto mid = reactions_.begin() + static_cast<std::ptrdiff_t>(reactions_.size() / 2);
                std::nth_element(reactions_.begin(), mid, reactions_.end());
                median = *mid;
            }
            std::fprintf(stderr,
                         "hb7210-sim: session %d took %.3f s; the PC's turns took %.3f s in all "
                         "over %zu exchanges, the longest %.3f ms, the median %.3f ms\n",
                         radio_.completedSessions(), seconds, double(total) / 1e9,
                         reactions_.size(), double(longest) / 1e6, double(median) / 1e6);
        }
        const std::size_t served = radio_.lastServed();
        const std::string savePath = hb::sim::savePathFor(options_, served);
        if (!savePath.empty() && !saveMemory(savePath, radio_.radio(served).memory()))
            std::fprintf(stderr, "hb7210-sim: cannot save %s\n", savePath.c_str());
    }

    const SimOptions& options_;
    RadioSeries& radio_;
    int fd_;
    std::int64_t lineFree_ = 0;
    std::int64_t sessionStart_ = 0;
    // When the last answer was complete on the line (0 while the radio has not answered).
    std::int64_t answeredAt_ = 0;
    std::vector<std::int64_t> reactions_;  // the PC's turns of the session, in nanoseconds
};

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    const auto options = hb::sim::parseSimOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::fputs(hb::cmdline::wrongUsageText(hb::sim::kSimUsage, error).c_str(), stderr);
        return 2;
    }
    if (options->help) {
        std::fputs(hb::cmdline::usageText(hb::sim::kSimUsage).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("%s\n", hb::cmdline::versionLine(hb::sim::kSimUsage.program).c_str());
        return 0;
    }

    std::optional<hb::sim::Memory> start;
    if (!options->loadPath.empty()) {
        start.emplace();
        if (!loadMemory(options->loadPath, *start)) {
            std::fprintf(stderr, "hb7210-sim: %s is not a readable 8192-byte memory image\n",
                         options->loadPath.c_str());
            return 2;
        }
    }
    const hb::sim::SeriesRules rules{options->leaveAfter, options->pause, options->faultsAlways};
    // A single radio holds the image as loaded; the radios of a series hold their own
    // identification and serial number in it.
    const bool series = !options->series.empty();
    RadioSeries radio(hb::sim::radiosOf(*options), rules, series ? start : std::nullopt);
    if (start && !series) radio.radio(0).memory() = *start;
    if (options->log)
        radio.log = [](const std::string& line) {
            std::fprintf(stderr, "hb7210-sim: %s\n", line.c_str());
        };

    // Sleeps end on time instead of up to 50 us late; this matters for the paced line.
    prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
    struct sigaction sa {};
    sa.sa_handler = requestStop;
    sigemptyset(&sa.sa_mask);
    sigaction(SIGINT, &sa, nullptr);
    sigaction(SIGTERM, &sa, nullptr);
    sa.sa_handler = requestLeave;
    sigaction(SIGUSR1, &sa, nullptr);

    Pty pty;
    if (!openPty(pty)) {
        std::fprintf(stderr, "hb7210-sim: cannot open a pseudo-terminal: %s\n",
                     std::strerror(errno));
        return 1;
    }
    if (!makeLink(options->linkPath, pty.slaveName)) return 1;
    if (options->log)
        std::fprintf(stderr, "hb7210-sim: listening on %s (%s)\n", options->linkPath.c_str(),
                     pty.slaveName.c_str());

    Line line(*options, radio, pty.master);
    const bool ok = line.serve();
    std::error_code ec;
    std::filesystem::remove(options->linkPath, ec);
    ::close(pty.slave);
    ::close(pty.master);
    return ok ? 0 : 1;
}
