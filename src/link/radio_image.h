#pragma once
// The radio memory image (8192 bytes, one per radio memory address, laid out as image_layout.h
// declares) and its conversion to and from the configuration record.
#include "data/model.h"
#include "data/radio_data.h"
#include "link/image_layout.h"

namespace hb {

// Every byte 0xFF, then both bitmaps (0x1D00-0x1D5F) 0x00. Run before every read and write.
void ClearRadioImage(RadioImage& image);

// Record to image, into an image cleared by ClearRadioImage. Stores the normalised frequency
// texts and message lines back into the record, as the radio will hold them. Values outside
// the ranges the editors keep (files can hold anything) are clamped to what their bits can
// hold, and channel entries whose number is not 1-60 are skipped.
//
// The 10 Hz part of a frequency text (its seventh digit) travels as the fine offset, so a
// frequency on the 10 Hz raster reaches the radio exactly; the last digit (1 Hz) is dropped.
void PackRadioImage(RadioData& record, RadioImage& image);

// Image to record after a successful read: channels, model block, message lines and the Opt
// words of the option table; nothing else of the record changes. radioBandCode is the band
// code of the identification answer. Sets ModelType and the band of the identity from what
// the radio reported.
//
// Radio contents a 16-bit record word cannot hold are clipped to the word's range (fine offsets
// above 32767 Hz, two-byte options above 0x7FFF); the frequency text keeps the full value.
// A present slot whose TX bytes are not decimal digits gets TX "FFFFFFFF" (no frequency).
void UnpackRadioImage(const RadioImage& image, int radioBandCode, RadioData& record,
                      ModelIdentity& id);

}  // namespace hb
