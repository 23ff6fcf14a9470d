#include "platform/qt_file_locker.h"

#include <QLockFile>
#include <QString>

namespace hb {
namespace {

class QtFileLock : public FileLock {
  public:
    explicit QtFileLock(std::unique_ptr<QLockFile> file) : file_(std::move(file)) {}

  private:
    std::unique_ptr<QLockFile> file_;  // unlocks when destroyed
};

}  // namespace

std::filesystem::path QtFileLocker::lockFilePath(const std::filesystem::path& file) {
    std::filesystem::path lock = file;
    // Appends to the whole name: "a/mysetup.ini" gives "a/mysetup.ini.lock", not a replaced
    // extension.
    lock += ".lock";
    return lock;
}

std::unique_ptr<FileLock> QtFileLocker::lock(const std::filesystem::path& file) const {
    auto lockFile =
        std::make_unique<QLockFile>(QString::fromStdU16String(lockFilePath(file).u16string()));
    if (!lockFile->tryLock(waitMs_)) return nullptr;
    return std::make_unique<QtFileLock>(std::move(lockFile));
}

}  // namespace hb
