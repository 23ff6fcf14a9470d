#pragma once
// The settings file's lock: a lock file beside it (QLockFile, "<file>.lock"). A lock left by a
// process that died is taken over.
#include <filesystem>
#include <memory>

#include "data/file_lock.h"

namespace hb {

class QtFileLocker : public FileLocker {
  public:
    // How long a lock waits for another process to finish its change of the file.
    static constexpr int kDefaultWaitMs = 2000;

    explicit QtFileLocker(int waitMs = kDefaultWaitMs) : waitMs_(waitMs) {}
    std::unique_ptr<FileLock> lock(const std::filesystem::path& file) const override;

    // The lock file of a file.
    static std::filesystem::path lockFilePath(const std::filesystem::path& file);

  private:
    int waitMs_;
};

}  // namespace hb
