/*
 * Swaps Qt's Chinese translation in and out of the application as the interface language changes,
 * keeping a single translator that lives for the program's lifetime.
 */
#include "platform/qt_standard_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace hb {

void useQtStandardTexts(Lang lang) {
    static QTranslator* chinese = nullptr;
    static bool installed = false;
    if (!QCoreApplication::instance()) return;
    if (lang == Lang::Chinese) {
        if (!chinese) {
            chinese = new QTranslator(QCoreApplication::instance());
            if (!chinese->load(QStringLiteral("qtbase_zh_CN"),
                               QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
                // A failed load frees the translator and resets the pointer, so the next Chinese
                // call tries loading again.
                delete chinese;
                chinese = nullptr;
                return;
            }
        }
        // The install result is kept, so a refused install is tried again next time.
        if (!installed) installed = QCoreApplication::installTranslator(chinese);
    } else if (installed) {
        QCoreApplication::removeTranslator(chinese);
        installed = false;
    }
}

}  // namespace hb
