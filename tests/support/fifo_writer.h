#pragma once
// Opens the writing end of a FIFO in the background (POSIX), so that code under test that opens
// the FIFO for reading gets an empty file at once instead of waiting forever. When the code
// never opens it, the writer is let go at the end of the test.
#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

namespace hb::testing {

class FifoWriter {
  public:
    explicit FifoWriter(std::filesystem::path fifo)
        : fifo_(std::move(fifo)), thread_([this] { ::close(::open(fifo_.c_str(), O_WRONLY)); }) {}
    ~FifoWriter() {
        const int reader = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
        thread_.join();
        ::close(reader);
    }
    FifoWriter(const FifoWriter&) = delete;
    FifoWriter& operator=(const FifoWriter&) = delete;

  private:
    std::filesystem::path fifo_;
    std::thread thread_;
};

}  // namespace hb::testing
