#pragma once
// The progress of a read or write as a bar on standard error, drawn only when standard error
// is a terminal.
#include <string>

namespace hb::cli {

class TerminalProgress {
  public:
    // Draws nothing when enabled is false.
    TerminalProgress(std::string caption, bool enabled);
    ~TerminalProgress();
    TerminalProgress(const TerminalProgress&) = delete;
    TerminalProgress& operator=(const TerminalProgress&) = delete;

    void setProgress(int percent);
    void setCaption(const std::string& caption);

    // Ends the bar's line so that a message can follow; the next progress draws it again.
    void interrupt() { endLine(); }

    // The bar line for a percentage: "[#####...............]  25%".
    static std::string barLine(int percent);

  private:
    void draw();
    void endLine();

    std::string caption_;
    bool enabled_;
    int percent_ = 0;
    bool lineOpen_ = false;
};

}  // namespace hb::cli
