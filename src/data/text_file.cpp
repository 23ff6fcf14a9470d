#include "data/text_file.h"

#include "data/data_file.h"

namespace hb {

TextFile readTextFile(const std::string& path, std::size_t maxBytes) {
    TextFile file;
    const auto size = regularFileSize(path);
    if (!size) return file;
    if (*size > maxBytes) {
        file.status = TextFile::Status::TooLarge;
        return file;
    }
    // One byte more than allowed tells a file that grew since it was measured.
    const auto bytes = readFilePrefix(path, maxBytes + 1);
    if (!bytes) return file;
    if (bytes->size() > maxBytes) {
        file.status = TextFile::Status::TooLarge;
        return file;
    }
    file.text.assign(bytes->begin(), bytes->end());
    file.status = TextFile::Status::Read;
    return file;
}

}  // namespace hb
