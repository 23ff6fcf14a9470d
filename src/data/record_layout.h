#pragma once
// The byte layout of the configuration record, described once. Each Layout<T>::fields lists
// (offset, name, member) in file order, with the values a number field may mean where the record
// limits them; encoding, decoding, the layout check, the JSON dump and load are visitors over
// these lists. Integers are little-endian; there is no padding.
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <type_traits>
#include <vector>

#include "data/bytes.h"
#include "data/channel_switches.h"
#include "data/radio_data.h"
#include "data/tone.h"

namespace hb {

// The values a number field can mean: a count, an index, a switch. Decoding takes any value of
// the field's width (consumers clamp); loading a text refuses the others. A channel field's
// values hold for the slots in use, and those of a list entry for the entries its count uses.
struct Values {
    int lo;
    int hi;
    bool holds(int v) const { return v >= lo && v <= hi; }
};
inline constexpr Values kSwitchValues{0, 1};
inline constexpr Values kToneKindValues{ToneOff, ToneDcs};

template <class T>
struct Layout;

template <>
struct Layout<ChInfo> {
    static constexpr std::size_t size = 50;
    template <class R, class V>
    static void fields(R& r, V& v) {
        v.field(0, "ChNo", r.ChNo, Values{1, kChannelsPerGroup});
        v.field(2, "ChUsed", r.ChUsed, Values{1, 1});
        v.field(4, "RxFre", r.RxFre);
        v.field(12, "TxFre", r.TxFre);
        v.field(20, "Scan", r.Scan, kSwitchValues);
        // 22 to 33: the function switches, two bytes each in their table's order.
        for (std::size_t i = 0; i < kChannelSwitches.size(); ++i)
            v.field(22 + 2 * i, kChannelSwitches[i].name, r.*kChannelSwitches[i].field,
                    kSwitchValues);
        v.field(34, "RxFine", r.RxFine);
        v.field(36, "TxFine", r.TxFine);
        v.field(38, "DecType", r.DecType, kToneKindValues);
        v.field(40, "EncType", r.EncType, kToneKindValues);
        v.field(42, "DecQt", r.DecQt, Values{0, kCtcssCount - 1});
        v.field(44, "DecDqt", r.DecDqt, Values{0, kDcsCount - 1});
        v.field(46, "EncQt", r.EncQt, Values{0, kCtcssCount - 1});
        v.field(48, "EncDqt", r.EncDqt, Values{0, kDcsCount - 1});
    }
};

template <>
struct Layout<ModelInfo> {
    static constexpr std::size_t size = 33;
    template <class R, class V>
    static void fields(R& r, V& v) {
        v.field(0, "ModelCode", r.ModelCode);
        v.field(6, "ModelNo", r.ModelNo);
        v.field(8, "BandType", r.BandType);
        v.field(10, "MakeDate", r.MakeDate);
        v.field(18, "FirmVer", r.FirmVer);
        v.field(23, "RadioCode", r.RadioCode);
        v.field(29, "RadioBand", r.RadioBand);
        v.field(31, "RadioMark", r.RadioMark);
    }
};

template <>
struct Layout<DtmfInfo> {
    static constexpr std::size_t size = 44;
    template <class R, class V>
    static void fields(R& r, V& v) {
        v.field(0, "DtmfSpeed", r.DtmfSpeed);
        v.field(2, "FirstDigitTime", r.FirstDigitTime);
        v.field(4, "FirstDigitDelay", r.FirstDigitDelay);
        v.field(6, "StarHashTone", r.StarHashTone);
        v.field(8, "DCodeAssign", r.DCodeAssign);
        v.field(10, "SideTone", r.SideTone);
        v.field(12, "IdCode", r.IdCode);
        v.field(22, "GroupCode", r.GroupCode);
        v.field(24, "AutoResetTime", r.AutoResetTime);
        v.field(26, "CallAlert", r.CallAlert);
        v.field(28, "Transpond", r.Transpond);
        v.field(30, "ClearTranspond", r.ClearTranspond);
        v.field(32, "StunCode", r.StunCode);
        v.field(42, "StunType", r.StunType);
    }
};

template <>
struct Layout<FleetInfo> {
    static constexpr std::size_t size = 18;
    template <class R, class V>
    static void fields(R& r, V& v) {
        v.field(0, "FleetOwn", r.FleetOwn);
        v.field(2, "IdOwn", r.IdOwn);
        v.field(6, "FleetBaud", r.FleetBaud);
        v.field(8, "DataTxDelay", r.DataTxDelay);
        v.field(12, "MsgModeTimer", r.MsgModeTimer);
        v.field(16, "PttIdSideTone", r.PttIdSideTone);
    }
};

template <>
struct Layout<AutodialEntry> {
    static constexpr std::size_t size = 18;
    template <class R, class V>
    static void fields(R& r, V& v) {
        v.field(0, "AutodialNo", r.AutodialNo, Values{1, kAutodialEntries});
        v.field(2, "AutodialCode", r.AutodialCode);
    }
};

template <>
struct Layout<TestFreEntry> {
    static constexpr std::size_t size = 22;
    template <class R, class V>
    static void fields(R& r, V& v) {
        v.field(0, "TfNo", r.TfNo, Values{1, kTestFreEntries});
        v.field(2, "TfRx", r.TfRx);
        v.field(10, "TfTx", r.TfTx);
        v.field(18, "TfRxMark", r.TfRxMark);
        v.field(20, "TfTxMark", r.TfTxMark);
    }
};

template <>
struct Layout<FleetIdEntry> {
    static constexpr std::size_t size = 8;
    template <class R, class V>
    static void fields(R& r, V& v) {
        v.field(0, "EntryRow", r.EntryRow, Values{1, kFleetIdEntries});
        v.field(2, "EntryFleet", r.EntryFleet);
        v.field(4, "EntryId", r.EntryId);
    }
};

template <>
struct Layout<RadioData> {
    static constexpr std::size_t size = kRecordSize;
    template <class R, class V>
    static void fields(R& r, V& v) {
        v.field(0, "Version", r.Version);
        v.field(4, "CurBand", r.CurBand, Values{0, kGroups - 1});
        v.field(6, "BandChCount", r.BandChCount, Values{0, kChannelsPerGroup});
        v.field(18, "Ch", r.Ch);
        v.field(18018, "Model", r.Model);
        v.field(18051, "Opt", r.Opt);
        v.field(18153, "KeyFunc", r.KeyFunc);
        v.field(18157, "ScanPar", r.ScanPar);
        v.field(18171, "Dtmf", r.Dtmf);
        v.field(18215, "Fleet", r.Fleet);
        v.field(18233, "AutodialCount", r.AutodialCount, Values{0, kAutodialEntries});
        v.field(18235, "Autodial", r.Autodial);
        v.field(18379, "TestFreCount", r.TestFreCount, Values{0, kTestFreEntries});
        v.field(18381, "TestFre", r.TestFre);
        v.field(18733, "MsgLine1", r.MsgLine1);
        v.field(18765, "MsgLine2", r.MsgLine2);
        v.field(18797, "FleetIdCount", r.FleetIdCount, Values{0, kFleetIdEntries});
        v.field(18799, "FleetId", r.FleetId);
    }
};

// Size in bytes of any field kind that appears in a layout.
template <class T>
constexpr std::size_t byteSize() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_same_v<U, std::int16_t>)
        return 2;
    else if constexpr (std::is_same_v<U, std::int32_t>)
        return 4;
    else if constexpr (requires {
                           U::size();
                           typename decltype(U::bytes)::value_type;
                       })
        return U::size();
    else if constexpr (requires { std::tuple_size<U>::value; })
        return std::tuple_size<U>::value * byteSize<typename U::value_type>();
    else
        return Layout<U>::size;
}

// Walks a field down to its leaves (Integer, Long, Text*N), calling
// leaf.value(absoluteOffset, name, member) for each, or value(..., values) when the leaf visitor
// takes the field's values; arrays call it once per element, with the element index appended
// to the name path by the visitor if it needs one.
template <class Leaf>
struct LayoutWalker {
    Leaf& leaf;
    std::size_t base = 0;

    template <class F>
    void field(std::size_t offset, const char* name, F& member,
               std::optional<Values> values = std::nullopt) {
        using U = std::remove_cv_t<F>;
        const std::size_t at = base + offset;
        if constexpr (std::is_same_v<U, std::int16_t> || std::is_same_v<U, std::int32_t> ||
                      requires { typename decltype(U::bytes)::value_type; }) {
            if constexpr (requires { leaf.value(at, name, member, values); })
                leaf.value(at, name, member, values);
            else
                leaf.value(at, name, member);
        } else if constexpr (requires { std::tuple_size<U>::value; }) {
            constexpr std::size_t stride = byteSize<typename U::value_type>();
            leaf.beginArray(name, member.size());
            for (std::size_t i = 0; i < member.size(); ++i) {
                LayoutWalker sub{leaf, at + i * stride};
                leaf.beginElement(i);
                sub.field(0, name, member[i], values);
                leaf.endElement();
            }
            leaf.endArray();
        } else {
            leaf.beginStruct(name);
            LayoutWalker sub{leaf, at};
            Layout<U>::fields(member, sub);
            leaf.endStruct();
        }
    }
};

// Record <-> the 18863 bytes of a data file. Any 18863 bytes decode.
std::vector<std::uint8_t> encodeRecord(const RadioData& record);
RadioData decodeRecord(std::span<const std::uint8_t, kRecordSize> bytes);
// Decodes the first 18863 bytes; the caller makes sure there are that many.
RadioData decodeRecord(std::span<const std::uint8_t> bytes);

}  // namespace hb
