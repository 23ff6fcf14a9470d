#pragma once
// CTCSS tones and DCS codes, and the 144-position tone list of the channel table:
// 0 "Off", 1..38 the CTCSS tones, 39..143 the DCS codes.
#include <array>
#include <string>
#include <string_view>

namespace hb {

inline constexpr int kCtcssCount = 38;
inline constexpr int kDcsCount = 105;
inline constexpr int kTonePositions = 1 + kCtcssCount + kDcsCount;

enum ToneKind : int { ToneOff = 0, ToneCtcss = 1, ToneDcs = 2 };

// Tone texts as listed: "67.0" ... "250.3".
const std::array<std::string_view, kCtcssCount>& ctcssTable();
// Octal codes as listed: "023" ... "754".
const std::array<std::string_view, kDcsCount>& dcsTable();

// The text at a list position: "Off", "67.0", "D023N"; "Off" outside 0..143.
std::string toneText(int position);

struct ToneRecord {
    int kind = ToneOff;
    int ctcss = 0;
    int dcs = 0;
    bool operator==(const ToneRecord&) const = default;
};

// List position of a record tone. Values that came from bytes are kept inside the list: an
// unknown kind shows "Off", an index past its table shows the table's last entry.
int tonePosition(int kind, int ctcssIndex, int dcsIndex);
// Record tone of a list position; the index of the kind not selected is 0.
ToneRecord toneFromPosition(int position);

}  // namespace hb
