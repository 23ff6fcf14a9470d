/*
 * Draws a 40-column progress bar on standard error under a caption line and redraws it in place
 * with a carriage return. lineOpen_ records whether the cursor sits at the end of a bar line.
 * endLine, called by the destructor, by caption changes and by interrupt, therefore adds only one
 * newline. With enabled false nothing is printed and no line is opened.
 */
#include "cli/terminal_progress.h"

#include <algorithm>
#include <cstdio>

namespace hb::cli {

TerminalProgress::TerminalProgress(std::string caption, bool enabled)
    : caption_(std::move(caption)), enabled_(enabled) {
    if (enabled_) std::fprintf(stderr, "%s\n", caption_.c_str());
    draw();
}

TerminalProgress::~TerminalProgress() {
    endLine();
}

std::string TerminalProgress::barLine(int percent) {
    constexpr int kWidth = 40;
    const int p = std::clamp(percent, 0, 100);
    // Integer division rounds down, so 25% gives 25*40/100 = 10 '#' and 30 '.'. Out-of-range
    // values are clamped first, so -5 shows as 0%.
    const int filled = p * kWidth / 100;
    char number[8];
    std::snprintf(number, sizeof number, "%3d%%", p);
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(kWidth - filled), '.') + "] " + number;
}

void TerminalProgress::setProgress(int percent) {
    percent_ = percent;
    draw();
}

void TerminalProgress::setCaption(const std::string& caption) {
    // An unchanged caption keeps the current line. A new caption closes the bar line, prints
    // itself on its own line and redraws the bar at the stored percent.
    if (caption == caption_) return;
    caption_ = caption;
    endLine();
    if (enabled_) std::fprintf(stderr, "%s\n", caption_.c_str());
    draw();
}

void TerminalProgress::draw() {
    if (!enabled_) return;
    std::fprintf(stderr, "\r%s", barLine(percent_).c_str());
    std::fflush(stderr);
    lineOpen_ = true;
}

void TerminalProgress::endLine() {
    if (!lineOpen_) return;
    std::fputc('\n', stderr);
    std::fflush(stderr);
    lineOpen_ = false;
}

}  // namespace hb::cli
