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
    auto text = readTextPrefix(path, maxBytes + 1);
    if (!text) return file;
    if (text->size() > maxBytes) {
        file.status = TextFile::Status::TooLarge;
        return file;
    }
    file.text = std::move(*text);
    file.status = TextFile::Status::Read;
    return file;
}

}  // namespace hb
