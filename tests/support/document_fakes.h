#pragma once
// Stand-ins for the outside world of the document layer: a fixed clock, a launcher that only
// records, and main-window hooks that log what they were asked to do.
#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/document.h"
#include "data/handover.h"

namespace hb::testing {

class FixedClock : public Clock {
  public:
    explicit FixedClock(Date date = {2024, 1, 31}) : date_(date) {}
    Date today() const override { return date_; }

  private:
    Date date_;
};

class RecordingLauncher : public ProcessLauncher {
  public:
    bool startSucceeds = true;
    std::vector<std::string> started;
    int exits = 0;
    bool startDetached(const std::string& program) override {
        started.push_back(program);
        return startSucceeds;
    }
    void exitNow() override { ++exits; }
};

class RecordingWindows : public DocumentWindows {
  public:
    std::vector<std::string> calls;
    std::string caption;
    void closeChildWindows() override { calls.push_back("close"); }
    void refreshMainTexts() override { calls.push_back("refresh"); }
    void showChannelTable() override { calls.push_back("channels"); }
    void setCaption(const std::string& c) override {
        caption = c;
        calls.push_back("caption");
    }
    void changeLanguage() override { calls.push_back("language"); }
    void cascade() override { calls.push_back("cascade"); }
    void documentReplaced() override { calls.push_back("replaced"); }
};

}  // namespace hb::testing
