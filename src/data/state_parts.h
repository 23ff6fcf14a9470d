#pragma once
// Parts of the program-wide state (app_state.h) that code below the faces takes one by one,
// without the whole: the document, the serial settings and the version table.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "data/radio_data.h"

namespace hb {

// The document being edited and the snapshot that tells whether it has unsaved changes.
struct Document {
    RadioData CurData;
    RadioData FileData;
    std::string CurFileName = "new.dat";
    std::string PrevFileName = "new.dat";
    bool IsNewDoc = true;
    // Every snapshot and restore gives FileData a new generation, so an undone new
    // configuration puts its snapshot back only while no save or load came in between.
    std::uint64_t fileGeneration = 0;
    std::uint64_t generationsMade = 0;
};

// The adapter behind the chosen port, remembered so that it is found again when it comes back
// under another device name: by its USB serial number, or when it has none by its USB
// vendor:product and its place on the bus. All empty for a port without USB details.
struct AdapterId {
    std::string serialNumber;
    std::string usbId;  // "0403:6001"
    std::string busPlace;
    bool empty() const { return serialNumber.empty() && usbId.empty(); }
    bool operator==(const AdapterId&) const = default;
};

// Values of the settings file that live in memory.
struct Settings {
    bool IsFirstRun = true;
    std::int16_t ComPort = 1;
    std::int16_t Handshaking = 0;
    std::int16_t StopBit = 1;
    // Outside Windows a port is a device path; it is kept under an extra key beside "comPort".
    std::string PortDevice;
    // Kept under extra keys beside the port.
    AdapterId Adapter;
    // The check box of the write confirmation: read the radio back after a write and compare.
    bool VerifyAfterWrite = false;
};

// The version table: which data versions this software and its siblings can handle.
struct VersionTable {
    std::string CurrentVersion;
    std::vector<std::string> SoftVersions;
    // (software version, data version), in key order.
    std::vector<std::pair<std::string, std::string>> FirmPairs;
};

}  // namespace hb
