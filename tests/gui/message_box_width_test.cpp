// The desktop program's message boxes are never narrower than their title, in either language.
#include <gtest/gtest.h>

#include <QMessageBox>

#include "gui/gui_steps.h"
#include "gui/shell_fixture.h"
#include "lang/messages.h"
#include "platform/qt_prompter.h"

namespace hb {
namespace {

// Each case goes through QtPrompter with a hook on the next modal QMessageBox. The hook records
// the box's width and the room its title needs, then accepts the box so that the prompt call
// returns. A case with a non-empty reason calls tellWithReason instead of ask, and the last two
// cases differ only in that.
TEST(MessageBoxWidth, EveryBoxShowsItsTitleWhole) {
    struct Case {
        Lang lang;
        std::string text;
        Buttons buttons;
        Icon icon;
        std::string reason;
    };
    const Case cases[] = {
        {Lang::English, msg::ReadCompleted.str(Lang::English), Buttons::Ok, Icon::None, ""},
        {Lang::Chinese, msg::ReadCompleted.str(Lang::Chinese), Buttons::Ok, Icon::None, ""},
        {Lang::Chinese, msg::ConfirmRead.str(Lang::Chinese), Buttons::OkCancel, Icon::Question, ""},
        {Lang::Chinese, msg::FileError.str(Lang::Chinese), Buttons::Ok, Icon::None, ""},
        {Lang::Chinese, msg::FileError.str(Lang::Chinese), Buttons::Ok, Icon::None, "a.dat"},
    };
    shell_testing::ensureQtApp();
    for (const Case& c : cases) {
        QtPrompter prompter([&c] { return c.lang; });
        int width = 0;
        int room = 0;
        shell_testing::onNextModal<QMessageBox>([&](QMessageBox& box) {
            width = box.width();
            room = testing::titleRoom(box);
            box.accept();
        });
        if (c.reason.empty())
            prompter.ask(c.text, c.buttons, c.icon);
        else
            prompter.tellWithReason(c.text, c.reason);
        // Room must be positive before width is compared, so a box that never appeared leaves room
        // at 0 and fails here instead of passing trivially.
        ASSERT_GT(room, 0) << c.text;
        EXPECT_GE(width, room) << c.text;
    }
}

}  // namespace
}  // namespace hb
