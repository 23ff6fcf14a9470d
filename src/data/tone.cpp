/*
 * Converts between the 144 list positions and tone texts or records. Two constant tables fix the
 * positions by their order: position p in 1..38 is CTCSS entry p-1, and p in 39..143 is DCS entry
 * p-39. toneText and toneFromPosition give "Off" or the default Off record outside those ranges.
 * tonePosition clamps each index, so whatever it is given maps to a position inside the list.
 */
#include "data/tone.h"

#include <algorithm>

namespace hb {

const std::array<std::string_view, kCtcssCount>& ctcssTable() {
    // A function-local static constexpr table is built at compile time, so the reference returned
    // stays valid for the whole program.
    static constexpr std::array<std::string_view, kCtcssCount> table{
        "67.0",  "71.9",  "74.4",  "77.0",  "79.7",  "82.5",  "85.4",  "88.5",  "91.5",  "94.8",
        "97.4",  "100.0", "103.5", "107.2", "110.9", "114.8", "118.8", "123.0", "127.3", "131.8",
        "136.5", "141.3", "146.2", "151.4", "156.7", "162.2", "167.9", "173.8", "179.9", "186.2",
        "192.8", "203.5", "210.7", "218.1", "225.7", "233.6", "241.8", "250.3"};
    return table;
}

const std::array<std::string_view, kDcsCount>& dcsTable() {
    static constexpr std::array<std::string_view, kDcsCount> table{
        "023", "025", "026", "031", "032", "036", "043", "047", "051", "053", "054", "065",
        "071", "072", "073", "074", "114", "115", "116", "122", "125", "131", "132", "134",
        "143", "145", "152", "155", "156", "162", "165", "172", "174", "205", "212", "223",
        "225", "226", "243", "244", "245", "246", "251", "252", "255", "261", "263", "265",
        "266", "271", "274", "306", "311", "315", "325", "331", "332", "343", "346", "351",
        "356", "364", "365", "371", "411", "412", "413", "423", "431", "432", "445", "446",
        "452", "454", "455", "462", "464", "465", "466", "503", "506", "516", "523", "526",
        "532", "546", "565", "606", "612", "624", "627", "631", "632", "645", "654", "662",
        "664", "703", "712", "723", "731", "732", "734", "743", "754"};
    return table;
}

std::string toneText(int position) {
    if (position >= 1 && position <= kCtcssCount) return std::string(ctcssTable()[position - 1]);
    // Position 39 is the first past the 38 CTCSS entries, so it reads DCS index 0 and gives
    // "D023N".
    if (position > kCtcssCount && position < kTonePositions)
        return "D" + std::string(dcsTable()[position - 1 - kCtcssCount]) + "N";
    return "Off";
}

int tonePosition(int kind, int ctcssIndex, int dcsIndex) {
    switch (kind) {
        case ToneCtcss:
            // An index of 40 clamps to 37 and gives position 38, the last CTCSS tone; an index of
            // -3 clamps to 0 and gives position 1.
            return 1 + std::clamp(ctcssIndex, 0, kCtcssCount - 1);
        case ToneDcs:
            // DCS positions follow the 38 CTCSS ones: index 0 gives 39, and an index of 200 clamps
            // to 104 and gives 143.
            return 1 + kCtcssCount + std::clamp(dcsIndex, 0, kDcsCount - 1);
        default:
            return 0;
    }
}

// Inside the list this undoes tonePosition: 38 gives CTCSS index 37 and 143 gives DCS index 104.
// Zero, negative positions and 144 or more give the default record.
ToneRecord toneFromPosition(int position) {
    if (position >= 1 && position <= kCtcssCount) return {ToneCtcss, position - 1, 0};
    if (position > kCtcssCount && position < kTonePositions)
        return {ToneDcs, 0, position - 1 - kCtcssCount};
    return {};
}

}  // namespace hb
