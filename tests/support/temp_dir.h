/*
 * Creates a randomly named folder under the system temporary folder and removes it, with
 * everything in it, on destruction. Helpers map names to paths inside it and write or read files
 * there in binary mode.
 */
#pragma once
// A fresh folder below the system's temporary folder, removed with everything in it.
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace hb::testing {

class TempDir {
  public:
    TempDir() {
        std::random_device rd;
        // Two random numbers in the name make a clash between test folders unlikely.
        path_ = std::filesystem::temp_directory_path() /
                ("hb7210-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

    void write(const std::string& name, const std::string& content) const {
        const auto p = path_ / name;
        // Creates any subfolders first, so names such as "sub/file.bin" can be written.
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << content;
    }
    void write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        write(name, std::string(bytes.begin(), bytes.end()));
    }
    std::string read(const std::string& name) const { return readPath(path_ / name); }
    static std::string readPath(const std::filesystem::path& p) {
        std::ifstream in(p, std::ios::binary);
        // Reads the whole file as bytes. A missing or unreadable file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

  private:
    std::filesystem::path path_;
};

}  // namespace hb::testing
