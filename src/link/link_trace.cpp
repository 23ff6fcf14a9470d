/*
 * Turns transfer events into trace lines: each public method builds its text and hands it to
 * line(), which adds the time, the mode and the step and flushes at once. The first write that
 * fails is kept in lost_, and takeLoss() hands that failure out a single time. Lines after a
 * failure are still attempted.
 */
#include "link/link_trace.h"

#include <cerrno>
#include <cstdio>
#include <system_error>

namespace hb {

LinkTrace::Clock LinkTrace::steadyClock() {
    const auto start = std::chrono::steady_clock::now();
    return [start] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                             std::chrono::steady_clock::now() - start)
                                             .count());
    };
}

void LinkTrace::line(LinkMode mode, Step step, std::string_view text) {
    const std::int64_t ms = clock_();
    char stamp[32];
    // Milliseconds become seconds with three zero-padded decimals: 1234 ms gives "1.234" and 5 ms
    // gives "0.005".
    std::snprintf(stamp, sizeof stamp, "%lld.%03lld", static_cast<long long>(ms / 1000),
                  static_cast<long long>(ms % 1000));
    // errno is cleared first, so that a value left by some earlier call is not reported as this
    // write's reason.
    errno = 0;
    out_ << stamp << "  " << modeName(mode) << '/' << stepName(step) << "  " << text << '\n'
         << std::flush;
    // The system's reason is the one of the write that failed.
    if (!out_ && !lost_)
        lost_ = errno ? failureOf(std::error_code(errno, std::generic_category())) : FileFailure{};
}

std::optional<FileFailure> LinkTrace::takeLoss() {
    // lost_ is never reset, so once the loss has been told every later call returns nothing.
    if (!lost_ || lossTold_) return std::nullopt;
    lossTold_ = true;
    return lost_;
}

void LinkTrace::sent(LinkMode mode, Step step, Bytes bytes) {
    line(mode, step, "-> " + hexBytes(bytes));
}

void LinkTrace::received(LinkMode mode, Step step, Bytes bytes, bool dropped) {
    line(mode, step, "<- " + hexBytes(bytes) + (dropped ? " (dropped: no answer awaited)" : ""));
}

void LinkTrace::timedOut(LinkMode mode, Step step) {
    line(mode, step, "timeout");
}

void LinkTrace::action(LinkMode mode, Step step, const Action& action) {
    line(mode, step, describe(action));
}

void LinkTrace::answered(LinkMode mode, Step step, Answer answer) {
    constexpr std::string_view kNames[] = {"Ok", "Cancel", "Yes", "No", "Retry"};
    // The Answer value is used directly as the index, so these names must stay in the order of the
    // Answer enumerators.
    line(mode, step, "answered " + std::string(kNames[static_cast<int>(answer)]));
}

}  // namespace hb
