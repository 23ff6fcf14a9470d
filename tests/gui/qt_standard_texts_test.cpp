#include "platform/qt_standard_texts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QLibraryInfo>

#include "qt_app.h"

namespace hb {
namespace {

// Qt's file dialogs take their own texts from its translations: Chinese while the interface
// is Chinese, English again after switching back.
TEST(QtStandardTexts, FollowTheInterfaceLanguage) {
    testing::qtApp();
    const QString file =
        QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_zh_CN.qm");
    if (!QFile::exists(file)) GTEST_SKIP() << "Qt's translations are not installed";

    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    useQtStandardTexts(Lang::Chinese);
    EXPECT_NE(cancel(), QStringLiteral("Cancel"));
    useQtStandardTexts(Lang::Chinese);  // again: nothing changes
    EXPECT_NE(cancel(), QStringLiteral("Cancel"));
    useQtStandardTexts(Lang::English);
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
}

}  // namespace
}  // namespace hb
