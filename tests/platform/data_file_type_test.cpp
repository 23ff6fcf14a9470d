// The data files' type as desktops name it, from the type definition the package installs:
// GLib's gio (GNOME and GTK programs), Qt's QMimeDatabase (KDE and Qt programs) and
// File::MimeInfo's mimetype, which xdg-mime, and so xdg-open, uses outside GNOME and KDE. Each
// decides between name and contents in its own way; all three must name a data file by our
// type, whatever its name, and no other ".dat" file.
#include <QMimeDatabase>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/defaults.h"
#include "data/model.h"
#include "data/record_layout.h"
#include "support/scoped_env.h"
#include "support/temp_dir.h"

namespace hb {
namespace {

using testing::ScopedEnv;
using testing::TempDir;

constexpr const char* kOurs = "application/x-hb7210-data";
constexpr const char* kPlainBytes = "application/octet-stream";

// What a program prints; nothing, and a failure of the test, when it does not run or fails.
std::optional<std::string> outputOf(const QString& program, const QStringList& args,
                                    const QProcessEnvironment& env) {
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString() << " failed: " << p.errorString().toStdString()
                      << " " << p.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return p.readAllStandardOutput().trimmed().toStdString();
}

struct Sample {
    std::string name;
    std::string bytes;
    std::string type;
};

class DataFileType : public ::testing::Test {
  protected:
    void SetUp() override {
        // A MIME database of the system's common types and ours, as a desktop has it once the
        // package is installed, and no other.
        const auto packages = dir_.path() / "data" / "mime" / "packages";
        std::filesystem::create_directories(packages);
        std::filesystem::copy_file("/usr/share/mime/packages/freedesktop.org.xml",
                                   packages / "freedesktop.org.xml");
        std::filesystem::copy_file(HB_SOURCE_DIR "/dist-files/desktop/hb7210-data.xml",
                                   packages / "hb7210-data.xml");
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("XDG_DATA_DIRS"), dataDirs());
        env_.insert(QStringLiteral("XDG_DATA_HOME"), home());
        // A database for this test alone needs no flushing to the disk, which takes seconds.
        env_.insert(QStringLiteral("PKGSYSTEM_ENABLE_FSYNC"), QStringLiteral("0"));
        ASSERT_TRUE(outputOf(QStringLiteral("update-mime-database"),
                             {QString::fromStdString(packages.parent_path().string())}, env_));

        const std::vector<std::uint8_t> saved =
            encodeRecord(builtInRecord(ModelIdentity{}, Date{2026, 12, 13}));
        const std::string record(saved.begin(), saved.end());
        std::string lastGroup = record;
        lastGroup[4] = 5;  // the current group is the sixth
        const std::string older = "V600" + record.substr(4);
        samples_ = {
            {"club.dat", record, kOurs},
            {"CLUB.DAT", record, kOurs},
            {"last group.dat", lastGroup, kOurs},
            {"older.dat", older, kOurs},
            {"club", record, kOurs},
            {"notes.dat", "V100 release notes\n", kPlainBytes},
            {"zeros.dat", std::string(64, '\0'), kPlainBytes},
            {"notes.txt", "V100 release notes\n", "text/plain"},
        };
        for (const auto& s : samples_) dir_.write("files/" + s.name, s.bytes);
    }

    QString dataDirs() const { return QString::fromStdString((dir_.path() / "data").string()); }
    QString home() const { return QString::fromStdString((dir_.path() / "home").string()); }
    QString file(const Sample& s) const {
        return QString::fromStdString(dir_.file("files/" + s.name));
    }

    void expectEveryFileNamedBy(const std::function<std::string(const Sample&)>& typeOf) const {
        for (const auto& s : samples_) EXPECT_EQ(typeOf(s), s.type) << s.name;
    }

    TempDir dir_;
    QProcessEnvironment env_;
    std::vector<Sample> samples_;
};

TEST_F(DataFileType, GioNamesOurFilesAndNoOthers) {
    expectEveryFileNamedBy([&](const Sample& s) {
        const std::string info = outputOf(QStringLiteral("gio"),
                                          {QStringLiteral("info"), QStringLiteral("-a"),
                                           QStringLiteral("standard::content-type"), file(s)},
                                          env_)
                                     .value_or("");
        const std::string key = "standard::content-type: ";
        const auto at = info.find(key);
        return at == std::string::npos ? info : info.substr(at + key.size());
    });
}

TEST_F(DataFileType, XdgMimesMimetypeNamesOurFilesAndNoOthers) {
    // As xdg-mime asks it outside GNOME and KDE.
    expectEveryFileNamedBy([&](const Sample& s) {
        return outputOf(QStringLiteral("mimetype"),
                        {QStringLiteral("--brief"), QStringLiteral("--dereference"), file(s)}, env_)
            .value_or("");
    });
}

TEST_F(DataFileType, QtNamesOurFilesAndNoOthers) {
    // Qt finds its database through these when it is first used, in this process.
    const ScopedEnv dirs("XDG_DATA_DIRS", dataDirs().toStdString());
    const ScopedEnv home("XDG_DATA_HOME", this->home().toStdString());
    const QMimeDatabase db;
    ASSERT_TRUE(db.mimeTypeForName(QString::fromLatin1(kOurs)).isValid())
        << "Qt did not read the test's database";
    expectEveryFileNamedBy(
        [&](const Sample& s) { return db.mimeTypeForFile(file(s)).name().toStdString(); });
}

}  // namespace
}  // namespace hb
