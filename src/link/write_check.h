#pragma once
// The check after a write: what the radio holds, read back, against what was sent, over the
// addresses the write covers, with each difference named by the field of the image it lies in.
#include <string>
#include <vector>

#include "lang/text.h"
#include "link/image_layout.h"
#include "link/transfer_words.h"

namespace hb {

// A run of differing bytes within one field.
struct ImageDifference {
    int address = 0;  // its first byte
    std::string field;
    std::vector<std::uint8_t> sent;
    std::vector<std::uint8_t> held;
    bool operator==(const ImageDifference&) const = default;
};

// The field an address of the image belongs to: "group 2 channel 15 TxFre", "present bitmap
// group 1", "Opt(3)", "MsgLine2"; the address itself outside every field.
std::string imageFieldName(int address);

// The first `most` runs of differing bytes in [from, to), in address order.
std::vector<ImageDifference> imageDifferences(const RadioImage& sent, const RadioImage& held,
                                              int from, int to, std::size_t most);

// What the check after a write finds: the first few fields the radio holds otherwise than
// sent, over the addresses the write covers, named and shown as diff shows the differences of
// two records (record_diff.h), each with the address of the first byte that changes it. When no
// field the record reads differs, the differing bytes are named by the image field they lie in
// and shown in hexadecimal. radioBandCode is the band code of the radio's identification
// answer.
std::vector<WriteDifference> writeDifferences(const RadioImage& sent, const RadioImage& held,
                                              int radioBandCode);

// "field: as written -> as held (address 0x1D60)", a difference as the check tells it.
std::string writeDifferenceLine(const WriteDifference& difference, Lang lang);
// The message that tells the outcome of the check: that the radio holds what was written, or
// that it does not, with the differing fields, what was sent and what the radio holds as its
// detail; readBack false when the radio could not be read back at all.
MessageText writeCheckWords(bool readBack, const std::vector<WriteDifference>& differences,
                            Lang lang);

}  // namespace hb
