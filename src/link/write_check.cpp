/*
 * Compares the image a write sent with the image read back from the radio, and names what differs.
 * imageFieldName maps an address to a region of the image layout, and imageDifferences gathers
 * differing bytes into runs, one field each. writeDifferences unpacks both images into records so
 * that differences are told as record fields, each traced back to the first run that alone causes
 * it. writeDifferenceLine and writeCheckWords then word the findings as the check's message.
 */
#include "link/write_check.h"

#include <algorithm>
#include <map>
#include <memory>

#include "data/exchange_words.h"
#include "data/record_diff.h"
#include "lang/doctor_texts.h"
#include "link/radio_image.h"
#include "link/transfer_actions.h"

namespace hb {
namespace {

using namespace image;

// One past the last byte of the last channel slot of the last group.
constexpr int kSlotEnd = kSlotBase + kSlotSize * kGroups * kChannelsPerGroup;

// The slot index counts across groups. Slot s is group s / kChannelsPerGroup + 1 and channel s %
// kChannelsPerGroup + 1, both counted from one, so slot 0 is group 1 channel 1.
std::string slotFieldName(int address) {
    const int slot = (address - kSlotBase) / kSlotSize;
    const int offset = (address - kSlotBase) % kSlotSize;
    std::string name = "group " + std::to_string(slot / kChannelsPerGroup + 1) + " channel " +
                       std::to_string(slot % kChannelsPerGroup + 1);
    // Fields sharing a byte are named together.
    std::string fields;
    for (const SlotField& f : slotTable()) {
        if (offset < f.offset || offset >= f.offset + f.width) continue;
        if (!fields.empty()) fields += '/';
        fields += f.name;
    }
    return name + " " + fields;
}

// A Word option covers its address and the next, so one address can belong to several options,
// which are joined by '/'. An address in the option area that no option covers reads "option
// bytes".
std::string optionName(int address) {
    std::string names;
    for (const OptionByte& o : optionTable()) {
        const int width = o.kind == OptKind::Word ? 2 : 1;
        if (address < o.address || address >= o.address + width) continue;
        if (!names.empty()) names += '/';
        names += "Opt(" + std::to_string(o.word) + ")";
    }
    return names.empty() ? "option bytes" : names;
}

}  // namespace

// The regions are tested in layout order. Any address outside all of them, identification and
// message lines included, is named by its hexadecimal address.
std::string imageFieldName(int address) {
    if (address >= kSlotBase && address < kSlotEnd) return slotFieldName(address);
    if (address >= kPresentBitmap && address < kScanBitmap)
        return "present bitmap group " +
               std::to_string((address - kPresentBitmap) / kBitmapBytesPerGroup + 1);
    if (address >= kScanBitmap && address < kOptions)
        return "scan bitmap group " +
               std::to_string((address - kScanBitmap) / kBitmapBytesPerGroup + 1);
    if (address >= kOptions && address < kIdentArea) return optionName(address);
    if (address >= kIdentArea && address < kMsgLine1) return "identification";
    if (address >= kMsgLine1 && address < kMsgLine2) return "MsgLine1";
    if (address >= kMsgLine2 && address < kMsgLine2 + kMsgLineSize) return "MsgLine2";
    return hexAddress(address);
}

std::vector<ImageDifference> imageDifferences(const RadioImage& sent, const RadioImage& held,
                                              int from, int to, std::size_t most) {
    std::vector<ImageDifference> out;
    // The range is clipped to the image, so a negative from or a to past kImageSize is harmless.
    for (int a = std::max(from, 0); a < std::min(to, static_cast<int>(kImageSize)); ++a) {
        const auto i = static_cast<std::size_t>(a);
        if (sent[i] == held[i]) continue;
        const std::string field = imageFieldName(a);
        // A byte right after the last difference in the same field extends it.
        ImageDifference* last = out.empty() ? nullptr : &out.back();
        if (last && last->field == field &&
            last->address + static_cast<int>(last->sent.size()) == a) {
            last->sent.push_back(sent[i]);
            last->held.push_back(held[i]);
            continue;
        }
        // The limit is checked only when a new run would start. The last run kept can still grow,
        // and the first run beyond `most` ends the scan.
        if (out.size() == most) break;
        out.push_back({a, field, {sent[i]}, {held[i]}});
    }
    return out;
}

std::vector<WriteDifference> writeDifferences(const RadioImage& sent, const RadioImage& held,
                                              int radioBandCode) {
    constexpr std::size_t kShown = 5;
    // Runs looked at to find the addresses of the fields that differ.
    constexpr std::size_t kRunsLookedAt = 256;
    const auto unpacked = [radioBandCode](const RadioImage& image) {
        auto record = std::make_unique<RadioData>();
        ModelIdentity id;
        UnpackRadioImage(image, radioBandCode, *record, id);
        return record;
    };
    // Only the addresses the write covers count; the rest is as sent.
    auto image = std::make_unique<RadioImage>(sent);
    std::copy(held.begin() + kSlotBase, held.begin() + kTransferEnd, image->begin() + kSlotBase);
    const auto asSent = unpacked(sent);
    const std::vector<FieldDifference> fields = diffRecords(*asSent, *unpacked(*image));
    const std::vector<ImageDifference> runs =
        imageDifferences(sent, held, kSlotBase, kTransferEnd, kRunsLookedAt);

    std::vector<WriteDifference> out;
    // No record field differs, yet bytes do: the first kShown runs are shown as hex, under their
    // image field names.
    if (fields.empty()) {
        // Bytes that change nothing the record reads: named by the image.
        for (std::size_t i = 0; i < runs.size() && i < kShown; ++i)
            out.push_back(
                {runs[i].field, hexBytes(runs[i].sent), hexBytes(runs[i].held), runs[i].address});
        return out;
    }
    // A field's address is that of the first run that alone changes it: the image as sent with
    // that run as the radio holds it. A field only runs together change takes the first run's.
    std::map<std::string, int> addressOf;
    std::size_t looked = 0;
    // Looks through the runs lazily, one at a time, until the asked field has an address. Each run
    // is applied alone to a fresh copy of sent, and every field it changes gets that run's
    // address; emplace keeps the first run found. A field no single run explains falls back to the
    // first run's address, or to kSlotBase when there are no runs.
    const auto addressOfField = [&](const std::string& field) {
        while (!addressOf.contains(field) && looked < runs.size()) {
            const ImageDifference& run = runs[looked++];
            *image = sent;
            std::copy(run.held.begin(), run.held.end(), image->begin() + run.address);
            for (const FieldDifference& f : diffRecords(*asSent, *unpacked(*image)))
                addressOf.emplace(f.field, run.address);
        }
        const auto it = addressOf.find(field);
        return it != addressOf.end() ? it->second : runs.empty() ? kSlotBase : runs[0].address;
    };
    for (std::size_t i = 0; i < fields.size() && i < kShown; ++i)
        out.push_back({fields[i].field, fields[i].a, fields[i].b, addressOfField(fields[i].field)});
    return out;
}

// The difference is worded as a record difference first, then set in the check's line together
// with its address.
std::string writeDifferenceLine(const WriteDifference& d, Lang lang) {
    const std::string line = differenceLine({d.field, d.sent, d.held, false}, lang);
    return fillIn(doctor::WriteCheckDifference, lang, {line, hexAddress(d.address)});
}

MessageText writeCheckWords(bool readBack, const std::vector<WriteDifference>& differences,
                            Lang lang) {
    // With no read-back, the differences are not looked at and the box carries no detail.
    // Otherwise the detail is a heading line, followed by one line per difference.
    if (!readBack) return {doctor::WriteCheckNotRead.str(lang), Buttons::Ok, Icon::Error, {}};
    if (differences.empty()) return {doctor::WriteChecked.str(lang), Buttons::Ok, Icon::None, {}};
    std::string detail = doctor::WriteCheckSides.str(lang);
    for (const WriteDifference& d : differences) detail += '\n' + writeDifferenceLine(d, lang);
    return {doctor::WriteCheckFailed.str(lang), Buttons::Ok, Icon::Error, detail};
}

}  // namespace hb
