#pragma once
// The configuration record: everything read from a radio, edited, saved and written back.
// The in-memory form mirrors the data-file layout field by field; record_layout.h holds the
// byte offsets and converts to and from the 18863 bytes of a data file.
#include <array>
#include <cstdint>

#include "data/fixed_text.h"

namespace hb {

inline constexpr int kGroups = 6;
// A group argument that stands for every group (export, import, print).
inline constexpr int kAllGroups = -1;
inline constexpr int kChannelsPerGroup = 60;
inline constexpr int kOptWords = 51;
inline constexpr int kAutodialEntries = 8;
inline constexpr int kTestFreEntries = 16;
inline constexpr int kFleetIdEntries = 8;
inline constexpr std::size_t kRecordSize = 18863;

struct ChInfo {
    std::int16_t ChNo = 0;
    std::int16_t ChUsed = 0;
    FixedText<8> RxFre;
    FixedText<8> TxFre;
    std::int16_t Scan = 0;
    std::int16_t Busy = 0;
    std::int16_t Echo = 0;
    std::int16_t HiCut = 0;
    std::int16_t Plus10k = 0;
    std::int16_t NbAnl = 0;
    std::int16_t Rb = 0;
    std::int16_t RxFine = 0;
    std::int16_t TxFine = 0;
    std::int16_t DecType = 0;
    std::int16_t EncType = 0;
    std::int16_t DecQt = 0;
    std::int16_t DecDqt = 0;
    std::int16_t EncQt = 0;
    std::int16_t EncDqt = 0;
    bool operator==(const ChInfo&) const = default;
};

struct ModelInfo {
    FixedText<6> ModelCode;
    std::int16_t ModelNo = 0;
    std::int16_t BandType = 0;
    FixedText<8> MakeDate;
    FixedText<5> FirmVer;
    FixedText<6> RadioCode;
    std::int16_t RadioBand = 0;
    std::int16_t RadioMark = 0;
    bool operator==(const ModelInfo&) const = default;
};

struct DtmfInfo {
    std::int16_t DtmfSpeed = 0;
    std::int16_t FirstDigitTime = 0;
    std::int16_t FirstDigitDelay = 0;
    std::int16_t StarHashTone = 0;
    std::int16_t DCodeAssign = 0;
    std::int16_t SideTone = 0;
    FixedText<10> IdCode;
    std::int16_t GroupCode = 0;
    std::int16_t AutoResetTime = 0;
    std::int16_t CallAlert = 0;
    std::int16_t Transpond = 0;
    std::int16_t ClearTranspond = 0;
    FixedText<10> StunCode;
    std::int16_t StunType = 0;
    bool operator==(const DtmfInfo&) const = default;
};

struct FleetInfo {
    std::int16_t FleetOwn = 0;
    std::int32_t IdOwn = 0;
    std::int16_t FleetBaud = 0;
    std::int32_t DataTxDelay = 0;
    std::int32_t MsgModeTimer = 0;
    std::int16_t PttIdSideTone = 0;
    bool operator==(const FleetInfo&) const = default;
};

struct AutodialEntry {
    std::int16_t AutodialNo = 0;
    FixedText<16> AutodialCode;
    bool operator==(const AutodialEntry&) const = default;
};

struct TestFreEntry {
    std::int16_t TfNo = 0;
    FixedText<8> TfRx;
    FixedText<8> TfTx;
    std::int16_t TfRxMark = 0;
    std::int16_t TfTxMark = 0;
    bool operator==(const TestFreEntry&) const = default;
};

struct FleetIdEntry {
    std::int16_t EntryRow = 0;
    std::int16_t EntryFleet = 0;
    std::int32_t EntryId = 0;
    bool operator==(const FleetIdEntry&) const = default;
};

// Names of the Opt words, by index.
enum OptIndex : int {
    Tot = 0,
    RbFreq = 1,
    RbTime = 2,
    CwSideTone = 3,
    FreqStep = 4,
    LcdDisplay = 5,
    ScanMode = 6,
    ScanResumeTime = 7,
    LcdDisplayTx = 8,
    SwrProtectValue = 9,
    BattProtectMin = 10,
    BattProtectMax = 11,
    LsbEnable = 12,
    UsbEnable = 13,
    FmEnable = 14,
    AmEnable = 15,
    PaEnable = 16,
    CwEnable = 17,
    SingleChgData = 18,
    CommonOption = 19,
    SingleChgFreq = 20,
    FmSqDelay = 21,
    AmSqDelay = 22,
    CwSqDelay = 23,
    EmgCh0 = 24,
    MicGain = 30,
    MonGain = 31,
    ComBusy = 32,
    ComEcho = 33,
    ComHiCut = 34,
    ComPlus10k = 35,
    ComNbAnl = 36,
    ComRb = 37,
    SwrProtectEn = 38,
    DcProtectEn = 39,
    SingleTone = 40,
    ClarifierMode = 41,
    PushMode = 42,
    CwSideVol = 43,
    BeepVol = 44,
    VoxLevel = 45,
    VoxTime = 46,
    TxGate = 47,
    RxNc = 48,
    NrBypass = 49,
    MicType = 50
};

struct RadioData {
    FixedText<4> Version;
    std::int16_t CurBand = 0;
    std::array<std::int16_t, kGroups> BandChCount{};
    // Ch[g][k - 1] is slot k (1..60) of group g (0..5), as in the file.
    std::array<std::array<ChInfo, kChannelsPerGroup>, kGroups> Ch{};
    ModelInfo Model;
    std::array<std::int16_t, kOptWords> Opt{};
    std::array<std::int16_t, 2> KeyFunc{};
    std::array<std::int16_t, 7> ScanPar{};
    DtmfInfo Dtmf;
    FleetInfo Fleet;
    std::int16_t AutodialCount = 0;
    std::array<AutodialEntry, kAutodialEntries> Autodial{};  // entries 1..8
    std::int16_t TestFreCount = 0;
    std::array<TestFreEntry, kTestFreEntries> TestFre{};  // entries 1..16
    FixedText<32> MsgLine1;
    FixedText<32> MsgLine2;
    std::int16_t FleetIdCount = 0;
    std::array<FleetIdEntry, kFleetIdEntries> FleetId{};  // entries 0..7

    bool operator==(const RadioData&) const = default;

    // Counts and indices that came from bytes are clamped here, so no consumer reads outside
    // an array because of them.
    int channelCount(int group) const;
    ChInfo& slot(int group, int k) { return Ch[groupIndex(group)][slotIndex(k)]; }
    const ChInfo& slot(int group, int k) const { return Ch[groupIndex(group)][slotIndex(k)]; }
    // The group on show, clamped to 0..5.
    int currentGroup() const { return groupIndex(CurBand); }

    // The first slot k in 1..count of group g whose ChNo is n, or 0.
    int findSlot(int group, int chNo) const;
    // Moves slots k+1..count down by one and decreases the count; the former last slot keeps
    // its bytes. Does nothing for a k outside 1..count.
    void deleteSlot(int group, int k);
    // Increases the group's count and returns the new last slot number, or 0 when the group is
    // full. The caller fills the slot.
    int appendSlot(int group);

    static int groupIndex(int group) {
        return group < 0 ? 0 : (group >= kGroups ? kGroups - 1 : group);
    }
    static int slotIndex(int k) {
        return k < 1 ? 0 : (k > kChannelsPerGroup ? kChannelsPerGroup - 1 : k - 1);
    }
};

}  // namespace hb
