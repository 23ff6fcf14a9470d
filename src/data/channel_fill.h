#pragma once
// Filling a range of a group's channels at once: frequencies from a start and a step, the TX
// frequency at an offset from the RX frequency, and the same tones and switches on every
// channel. The plan is what the preview shows; it applies only when every channel lies in the
// band and on its 10 Hz raster. A channel of the range that exists is replaced (its fine offsets
// stay), the others are added.
#include <array>
#include <string>
#include <vector>

#include "data/model.h"
#include "data/radio_data.h"
#include "lang/text.h"

namespace hb {

struct FillRequest {
    int first = 1;
    int last = 40;
    std::string start = "28.000000";  // MHz
    std::string step = "10";          // kHz; negative steps go down
    std::string txOffset = "0";       // kHz
    // List positions as the grid's list editors have them: tones 0..143, switches and scan 0/1.
    int decode = 0;
    int encode = 0;
    std::array<int, 6> switches{0, 1, 0, 0, 0, 0};  // BUSY, ECHO, HI-CUT, +10KHz, NB/ANL, RB
    int scan = 1;
};

struct FillRow {
    int chNo = 0;
    std::string rx;  // display text
    std::string tx;
    bool replaces = false;  // the group has a channel there
    bool inBand = true;
};

struct FillPlan {
    enum class Problem {
        None,
        BadRange,
        StartNotANumber,
        StepNotANumber,
        OffsetNotANumber,
        StartOffRaster,
        StepOffRaster,
        OffsetOffRaster,
        ZeroStep,   // more than one channel on one frequency
        OutOfBand,  // channel, frequency: the first channel outside the band
        GroupFull,
    };
    Problem problem = Problem::None;
    int channel = 0;
    std::string frequency;
    std::vector<FillRow> rows;
    bool ok() const { return problem == Problem::None; }
};

FillPlan planFill(const FillRequest& request, const RadioData& data, int group,
                  const ModelIdentity& id);
// Writes the planned channels into the group. False, with nothing changed, when the plan has a
// problem.
bool applyFill(RadioData& data, int group, const ModelIdentity& id, const FillRequest& request);

// Why a plan cannot apply; empty when it can.
std::string fillProblemText(const FillPlan& plan, const ModelIdentity& id, Lang lang);

}  // namespace hb
