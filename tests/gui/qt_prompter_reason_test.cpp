// The desktop program's "file error." box with the system's reason below it.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QTextDocumentFragment>

#include "gui/shell_fixture.h"
#include "platform/qt_prompter.h"

namespace hb {
namespace {

TEST(QtPrompter, AReasonGoesBelowTheMessageAsPlainText) {
    shell_testing::ensureQtApp();
    QtPrompter prompter([] { return Lang::English; });
    std::string text, reason;
    std::size_t buttons = 0;
    shell_testing::onNextModal<QMessageBox>([&](QMessageBox& box) {
        text = box.text().toStdString();
        // What the box shows, as a user reads it.
        reason = QTextDocumentFragment::fromHtml(box.informativeText()).toPlainText().toStdString();
        buttons = static_cast<std::size_t>(box.buttons().size());
        box.accept();
    });
    prompter.tellWithReason("file error.", "/tmp/<b>odd</b> & co.dat: not a regular file");
    EXPECT_EQ(text, "file error.");
    EXPECT_EQ(reason, "/tmp/<b>odd</b> & co.dat: not a regular file");
    EXPECT_EQ(buttons, 1u);
}

}  // namespace
}  // namespace hb
