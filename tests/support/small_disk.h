#pragma once
// A tiny file system (tmpfs) mounted on a folder, so that saves can run out of space for real.
// Mounting needs the right to mount (root on Linux); where it is missing, mounted() is false and
// the tests that need the disk skip.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifdef __linux__
#include <sys/mount.h>
#endif

namespace hb::testing {

class SmallDisk {
  public:
    explicit SmallDisk(std::filesystem::path at, const std::string& size = "64k")
        : path_(std::move(at)) {
        std::filesystem::create_directories(path_);
#ifdef __linux__
        const std::string options = "size=" + size + ",mode=0777";
        mounted_ = ::mount("hb7210-test", path_.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           options.c_str()) == 0;
#endif
    }
    ~SmallDisk() {
#ifdef __linux__
        if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const {
        return mounted_;
    }
    const std::filesystem::path& path() const {
        return path_;
    }

    // Takes up every free byte with a file of this name.
    void fill(const std::string& name = "filler") const {
        std::ofstream out(path_ / name, std::ios::binary);
        const std::vector<char> block(4096, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size()))) out.flush();
    }

  private:
    std::filesystem::path path_;
    bool mounted_ = false;
};

}  // namespace hb::testing
