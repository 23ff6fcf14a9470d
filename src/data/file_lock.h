#pragma once
// Keeps other processes out of a shared file (the settings file) while this one loads, changes
// and saves it, so that two programs storing settings at once do not undo each other's change.
// The platform provides the lock; tests provide their own.
#include <filesystem>
#include <memory>

namespace hb {

// A lock held for as long as this object lives.
class FileLock {
  public:
    virtual ~FileLock() = default;
};

class FileLocker {
  public:
    virtual ~FileLocker() = default;
    // Locks the file (its folder exists), waiting a short while for another holder; nothing
    // when the lock cannot be had.
    virtual std::unique_ptr<FileLock> lock(const std::filesystem::path& file) const = 0;
};

}  // namespace hb
