#pragma once
// Which blocks a transfer exchanges: the block size and the addresses of its first and last
// block, by kind of transfer.
#include "link/image_layout.h"
#include "link/transfer_actions.h"

namespace hb {

// Block size, first and end (exclusive) address of a transfer; current is the block last
// requested or sent, advanced by one block size before each block.
struct TransferWindow {
    int blockSize = 0;
    int start = 0;  // current address before the first block
    int end = 0;
    int current = 0;
    bool operator==(const TransferWindow&) const = default;

    // The address of the first block exchanged.
    constexpr int firstBlock() const { return start + blockSize; }
};

namespace block {
inline constexpr int kRead = 64;
inline constexpr int kWrite = 16;
inline constexpr int kRadioInfo = 16;
}  // namespace block

// Read: 64-byte blocks 0x0000-0x1DC0; write: 16-byte blocks 0x0010-0x1DD0; radio
// information: 16-byte blocks 0x1F00-0x1FF0. Other modes: all zero.
constexpr TransferWindow transferWindowFor(LinkMode mode) {
    switch (mode) {
        case LinkMode::Read:
            return {block::kRead, -block::kRead, image::kTransferEnd, -block::kRead};
        case LinkMode::Write:
            return {block::kWrite, 0, image::kTransferEnd, 0};
        case LinkMode::RadioInfo: {
            const int start = image::kRadioInfo - block::kRadioInfo;
            return {block::kRadioInfo, start, static_cast<int>(kImageSize), start};
        }
        default:
            return {};
    }
}

}  // namespace hb
