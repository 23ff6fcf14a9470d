// The serial link against a pseudo-terminal pair, which only POSIX systems have.
#ifndef _WIN32
#include "platform/qt_serial_link.h"

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>

#include <functional>
#include <string>
#include <vector>

#include "platform/qt_one_shot_timer.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

using Bytes = std::vector<std::uint8_t>;

QCoreApplication& app() {
    static int argc = 1;
    static char name[] = "tests_platform";
    static char* argv[] = {name, nullptr};
    static QCoreApplication instance(argc, argv);
    return instance;
}

// Runs the event loop until the condition holds or the time is up.
bool runUntil(const std::function<bool()>& done, int milliseconds = 2000) {
    QDeadlineTimer deadline(milliseconds);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return done();
}
void runFor(int milliseconds) {
    runUntil([] { return false; }, milliseconds);
}

// A pseudo-terminal pair: the test plays the radio on the master side, the link opens the
// slave device.
class PtyPair {
  public:
    PtyPair() {
        char name[256] = {};
        if (openpty(&master_, &slave_, name, nullptr, nullptr) == 0) {
            slaveName_ = name;
            termios t{};
            tcgetattr(slave_, &t);
            cfmakeraw(&t);
            tcsetattr(slave_, TCSANOW, &t);
        }
    }
    ~PtyPair() {
        if (master_ >= 0) ::close(master_);
        if (slave_ >= 0) ::close(slave_);
    }
    bool ok() const { return master_ >= 0; }
    const std::string& device() const { return slaveName_; }
    void radioSends(const Bytes& b) const {
        ASSERT_EQ(::write(master_, b.data(), b.size()), ssize_t(b.size()));
    }
    // What reached the radio within the time.
    Bytes radioReceives(std::size_t count, int milliseconds = 2000) const {
        Bytes got;
        fcntl(master_, F_SETFL, O_NONBLOCK);
        runUntil(
            [&] {
                std::uint8_t buf[256];
                const ssize_t n = ::read(master_, buf, sizeof buf);
                if (n > 0) got.insert(got.end(), buf, buf + n);
                return got.size() >= count;
            },
            milliseconds);
        return got;
    }

  private:
    int master_ = -1;
    int slave_ = -1;
    std::string slaveName_;
};

class QtSerialLinkTest : public ::testing::Test {
  protected:
    void SetUp() override {
        app();
        ASSERT_TRUE(pty.ok());
        link.onReceived = [this](Bytes b) { handed.push_back(std::move(b)); };
        ASSERT_TRUE(link.open({pty.device(), 0, 1})) << link.openError();
    }
    PtyPair pty;
    QtSerialLink link;
    std::vector<Bytes> handed;
};

// A frame the test sends, which asks for an answer of some length.
const Bytes kFrame{0x02};

TEST_F(QtSerialLinkTest, HandsOverEverythingOnceTheAnswersLengthIsReached) {
    link.send(kFrame, 5);
    pty.radioSends({1, 2, 3});
    runFor(100);
    EXPECT_TRUE(handed.empty()) << "three bytes are shorter than the answer";

    pty.radioSends({4, 5, 6, 7});
    ASSERT_TRUE(runUntil([&] { return !handed.empty(); }));
    runFor(50);
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_EQ(handed[0], (Bytes{1, 2, 3, 4, 5, 6, 7})) << "all buffered bytes at once";

    // Two answers in one arrival stay together, as the engine expects.
    handed.clear();
    link.send(kFrame, 1);
    pty.radioSends({0x06, 0x06});
    ASSERT_TRUE(runUntil([&] { return !handed.empty(); }));
    EXPECT_EQ(handed[0], (Bytes{0x06, 0x06}));
}

TEST_F(QtSerialLinkTest, SendingDropsHeldBytes) {
    link.send(kFrame, 4);
    pty.radioSends({9, 9, 9});
    runFor(100);
    link.send(kFrame, 4);
    pty.radioSends({1, 2, 3, 4});
    ASSERT_TRUE(runUntil([&] { return !handed.empty(); }));
    EXPECT_EQ(handed[0], (Bytes{1, 2, 3, 4}));
}

TEST_F(QtSerialLinkTest, SendingDropsBytesTheDriverStillHolds) {
    link.send(kFrame, 100);
    pty.radioSends({9, 9, 9});
    ::usleep(50'000);  // in the terminal's queue, not yet seen by the event loop
    link.send(kFrame, 2);
    pty.radioSends({1, 2});
    ASSERT_TRUE(runUntil([&] { return !handed.empty(); }));
    EXPECT_EQ(handed[0], (Bytes{1, 2}));
}

TEST_F(QtSerialLinkTest, WritesReachTheOtherSideAndCloseStopsDelivery) {
    const Bytes frame{'R', 0x1D, 0xC0, 0x40};
    link.send(frame, 69);
    EXPECT_EQ(pty.radioReceives(frame.size()), frame);

    link.close();
    EXPECT_FALSE(link.isOpen());
    pty.radioSends({0x06});
    runFor(100);
    EXPECT_TRUE(handed.empty());
}

TEST_F(QtSerialLinkTest, EveryHandshakingModeOpens) {
    for (const int handshaking : {0, 1, 2, 3}) {
        for (const int stopBits : {1, 2}) {
            EXPECT_TRUE(link.open({pty.device(), handshaking, stopBits}))
                << handshaking << "/" << stopBits << ": " << link.openError();
            EXPECT_TRUE(link.isOpen());
        }
    }
    EXPECT_EQ(flowControlOf(0), QSerialPort::NoFlowControl);
    EXPECT_EQ(flowControlOf(1), QSerialPort::SoftwareControl);
    EXPECT_EQ(flowControlOf(2), QSerialPort::HardwareControl);
    EXPECT_EQ(flowControlOf(3), QSerialPort::HardwareControl);
}

TEST(QtSerialLink, OpeningAMissingDeviceFails) {
    app();
    testing::TempDir dir;
    QtSerialLink link;
    EXPECT_FALSE(link.open({dir.file("no-such-port"), 0, 1}));
    EXPECT_FALSE(link.isOpen());
    EXPECT_FALSE(link.openError().empty());
    link.send({1, 2, 3}, 1);  // harmless on a closed port
}

// The lock file another program keeps for a device, in the system's lock folder where Qt's serial
// port looks for it, dated a while back as a program started minutes ago leaves it.
class DeviceLockFile {
  public:
    explicit DeviceLockFile(const std::string& device) {
        std::string name = device.substr(device.starts_with("/dev/") ? 5 : 0);
        std::replace(name.begin(), name.end(), '/', '_');
        path_ = std::filesystem::path("/var/lock") / ("LCK.." + name);
    }
    ~DeviceLockFile() {
        std::error_code ec;
        std::filesystem::remove(path_, ec);
    }
    bool usable() const { return ::access(path_.parent_path().c_str(), R_OK | W_OK) == 0; }
    void write(const std::string& content) const {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << content;
        std::filesystem::last_write_time(
            path_, std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2));
    }
    bool exists() const { return std::filesystem::exists(path_); }
    std::string content() const { return testing::TempDir::readPath(path_); }

  private:
    std::filesystem::path path_;
};

// The forms of a lock file: a process number as ASCII text padded to ten characters (terminal
// programs), as QLockFile writes it, and as the bytes of an int.
std::string lockText(pid_t pid, int form) {
    char text[32];
    switch (form) {
        case 0:
            std::snprintf(text, sizeof text, "%10d\n", static_cast<int>(pid));
            return text;
        case 1:
            return std::to_string(pid) + "\nminicom\nhost\n";
        default: {
            const auto number = static_cast<std::int32_t>(pid);
            return std::string(reinterpret_cast<const char*>(&number), sizeof number);
        }
    }
}

TEST(QtSerialLink, ALockFileOfARunningProgramKeepsTheDeviceAndAStaleOneIsRemoved) {
    app();
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const DeviceLockFile lock(pty.device());
    if (!lock.usable()) GTEST_SKIP() << "the system's lock folder is not writable";
    // A running program that holds the device, then the number of a process that is gone.
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::pause();
        ::_exit(0);
    }
    QtSerialLink link;
    for (int form = 0; form < 3; ++form) {
        SCOPED_TRACE(form);
        lock.write(lockText(holder, form));
        EXPECT_FALSE(link.open({pty.device(), 0, 1}));
        EXPECT_NE(link.openError().find("process " + std::to_string(holder)), std::string::npos)
            << link.openError();
        EXPECT_EQ(lock.content(), lockText(holder, form));
    }
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    for (int form = 0; form < 3; ++form) {
        SCOPED_TRACE(form);
        lock.write(lockText(holder, form));
        EXPECT_TRUE(link.open({pty.device(), 0, 1})) << link.openError();
        link.close();
        EXPECT_FALSE(lock.exists());
    }
}

TEST(QtOneShotTimer, ArmingAgainReplacesTheCountdown) {
    app();
    QtOneShotTimer timer;
    int fired = 0;
    timer.onTimeout = [&] { ++fired; };
    QElapsedTimer clock;
    clock.start();
    timer.arm(30);
    timer.arm(150);
    EXPECT_TRUE(timer.armed());
    ASSERT_TRUE(runUntil([&] { return fired > 0; }));
    EXPECT_GE(clock.elapsed(), 150);
    runFor(100);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer.armed());

    timer.arm(20);
    timer.disarm();
    runFor(80);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace hb

#endif  // _WIN32
