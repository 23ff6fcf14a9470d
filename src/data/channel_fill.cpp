/*
 * Plans and applies a fill of consecutive channels. planFill parses the start frequency (MHz),
 * step and TX offset (kHz) into whole Hz, and checks the range and the 10 Hz raster. It then
 * computes every channel's RX and TX, noting which rows replace existing channels and whether each
 * row lies in the band. applyFill reruns planFill on the current data and writes only a plan
 * without a problem, then repoints the emergency channels once. fillProblemText turns a plan's
 * problem into the message in the chosen language.
 */
#include "data/channel_fill.h"

#include <cmath>
#include <optional>

#include "data/channel_edit.h"
#include "data/exchange_words.h"
#include "data/freq.h"
#include "data/numbers.h"
#include "lang/edit_texts.h"

namespace hb {
namespace {

// Typed values far beyond any band are refused before they become whole numbers of Hz.
constexpr double kLargestKhz = 1e6;

// A typed number of kHz (or MHz, with scale 1e6) as whole Hz.
std::optional<std::int64_t> typedHz(std::string_view text, double hzPerUnit) {
    const auto value = parseDecimal(text);
    // The product divided by 1000 is in kHz. For example, "146.52" MHz becomes 146,520 kHz, well
    // within the limit, and rounds to 146,520,000 Hz.
    if (!value || std::fabs(*value * hzPerUnit / 1000.0) > kLargestKhz) return std::nullopt;
    return std::llround(*value * hzPerUnit);
}

std::string displayOf(std::int64_t hz) {
    return formatMhz(static_cast<double>(hz) / 1'000'000.0);
}

}  // namespace

FillPlan planFill(const FillRequest& request, const RadioData& data, int group,
                  const ModelIdentity& id) {
    using Problem = FillPlan::Problem;
    FillPlan plan;
    // Every early return hands back the plan with its problem set and no rows.
    const auto fail = [&](Problem problem) {
        plan.problem = problem;
        return plan;
    };
    if (!isChannelRow(request.first) || !isChannelRow(request.last) || request.first > request.last)
        return fail(Problem::BadRange);
    const auto start = typedHz(request.start, 1e6);
    if (!start) return fail(Problem::StartNotANumber);
    const auto step = typedHz(request.step, 1e3);
    if (!step) return fail(Problem::StepNotANumber);
    const auto offset = typedHz(request.txOffset, 1e3);
    if (!offset) return fail(Problem::OffsetNotANumber);
    const std::int64_t lo = mhzToHz(id.BandLo);
    const std::int64_t hi = mhzToHz(id.BandHi);
    // The raster is counted from the band's low edge. With a low edge of 144 MHz, a start of
    // 145.000005 MHz leaves 1,000,005 Hz, a remainder of 5, and is refused. Because step and
    // offset are also whole multiples of 10 Hz, every later channel stays on the raster.
    if ((*start - lo) % 10 != 0) return fail(Problem::StartOffRaster);
    if (*step % 10 != 0) return fail(Problem::StepOffRaster);
    if (*offset % 10 != 0) return fail(Problem::OffsetOffRaster);
    // A zero step is accepted only for a single channel.
    if (*step == 0 && request.first != request.last) return fail(Problem::ZeroStep);

    int added = 0;
    for (int ch = request.first; ch <= request.last; ++ch) {
        // For example, a start of 145 MHz with a 25 kHz step and first channel 10 gives channel 12
        // an RX of 145.050 MHz.
        const std::int64_t rx = *start + *step * (ch - request.first);
        const std::int64_t tx = rx + *offset;
        FillRow row{ch, displayOf(rx), displayOf(tx), data.findSlot(group, ch) != 0,
                    rx >= lo && rx <= hi && tx >= lo && tx <= hi};
        // Only the first out-of-band row is recorded, and planning of the rows goes on. The
        // reported frequency is the TX when RX is in band, otherwise the RX.
        if (!row.inBand && plan.problem == Problem::None) {
            plan.problem = Problem::OutOfBand;
            plan.channel = ch;
            plan.frequency = rx >= lo && rx <= hi ? row.tx : row.rx;
        }
        // Only rows that add a channel count toward the group's capacity.
        if (!row.replaces) ++added;
        plan.rows.push_back(std::move(row));
    }
    // The full-group check runs only when no other problem was found, so an out-of-band problem is
    // the one reported.
    if (plan.ok() && data.channelCount(group) + added > kChannelsPerGroup)
        plan.problem = Problem::GroupFull;
    return plan;
}

bool applyFill(RadioData& data, int group, const ModelIdentity& id, const FillRequest& request) {
    // The plan is rebuilt against the data as it is now, so the checks hold for what is written.
    const FillPlan plan = planFill(request, data, group, id);
    if (!plan.ok()) return false;
    for (const FillRow& row : plan.rows) {
        int slot = data.findSlot(group, row.chNo);
        if (slot == 0) {
            // Only rows whose channel does not exist yet are appended; the capacity check in
            // planFill bounds how many there are.
            slot = appendChannel(data, group, row.chNo, row.rx);
            // Nothing of a channel that was deleted from this slot comes back with it.
            data.slot(group, slot).RxFine = 0;
            data.slot(group, slot).TxFine = 0;
        }
        ChInfo& ch = data.slot(group, slot);
        // RX and TX are set for existing and new channels alike; this replaces the RX-on-both
        // frequencies that appendChannel gave a new channel.
        SetChField(ch, ColRx, row.rx);
        SetChField(ch, ColTx, row.tx);
        for (int col = ColBusy; col <= ColRb; ++col)
            SetChField(ch, col, request.switches[static_cast<std::size_t>(col - ColBusy)]);
        SetChField(ch, ColScan, request.scan);
        SetChField(ch, ColDecode, request.decode);
        SetChField(ch, ColEncode, request.encode);
    }
    // Emergency channels are checked once, after every row has been written.
    CheckEmgChannels(data);
    return true;
}

std::string fillProblemText(const FillPlan& plan, const ModelIdentity& id, Lang lang) {
    namespace f = edit::fill;
    using Problem = FillPlan::Problem;
    // Fills the message pattern with the field's name in the chosen language.
    const auto about = [&](const Text& pattern, const Text& field) {
        return fillIn(pattern, lang, {field.str(lang)});
    };
    switch (plan.problem) {
        case Problem::None:
            return {};
        case Problem::BadRange:
            return f::BadRange.str(lang);
        case Problem::StartNotANumber:
            return about(f::NotANumber, f::StartFrequency);
        case Problem::StepNotANumber:
            return about(f::NotANumber, f::Step);
        case Problem::OffsetNotANumber:
            return about(f::NotANumber, f::TxOffset);
        case Problem::StartOffRaster:
            return about(f::OffRaster, f::StartFrequency);
        case Problem::StepOffRaster:
            return about(f::OffRaster, f::Step);
        case Problem::OffsetOffRaster:
            return about(f::OffRaster, f::TxOffset);
        case Problem::ZeroStep:
            return about(f::ZeroStep, f::Step);
        case Problem::OutOfBand:
            // The out-of-band message gets the first failing channel, its failing frequency and
            // the model's band text.
            return fillIn(f::OutOfBand, lang,
                          {std::to_string(plan.channel), plan.frequency, id.BandText});
        case Problem::GroupFull:
            return f::GroupFull.str(lang);
    }
    // Reached only by a problem value outside the listed cases.
    return {};
}

}  // namespace hb
