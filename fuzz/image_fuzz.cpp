// Any radio memory unpacks into a record, packs again, and reads as radio information, without
// touching memory it should not. A second unpack of the packed image gives the same channels.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "link/radio_image.h"
#include "link/radio_info_area.h"

namespace {
void check(bool ok) {
    if (!ok) __builtin_trap();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace hb;
    RadioImage image;
    image.fill(0xFF);
    std::copy_n(data, std::min(size, image.size()), image.begin());
    const int band = size > 0 ? data[size - 1] : 0;

    RadioData record;
    ModelIdentity id;
    UnpackRadioImage(image, band, record, id);
    RadioInfo info;
    ParseRadioInfo(image, Lang::English, BuiltInCodePageDecoder(), info);
    ParseRadioInfo(image, Lang::Chinese, BuiltInCodePageDecoder(), info);

    RadioImage packed;
    ClearRadioImage(packed);
    PackRadioImage(record, packed);
    RadioData again;
    UnpackRadioImage(packed, band, again, id);
    for (int g = 0; g < kGroups; ++g) {
        check(again.BandChCount[g] == record.BandChCount[g]);
        for (int k = 0; k < record.BandChCount[g]; ++k) {
            check(again.Ch[g][k].ChNo == record.Ch[g][k].ChNo);
            check(again.Ch[g][k].DecQt == record.Ch[g][k].DecQt);
        }
    }
    return 0;
}
