#include "platform/system_services.h"

#include <QDate>
#include <QLocale>

#ifdef _WIN32
#include <windows.h>
#endif

namespace hb {

Date SystemClock::today() const {
    const QDate d = QDate::currentDate();
    return {d.year(), d.month(), d.day()};
}

SystemLocale systemLocale() {
    SystemLocale locale;
    locale.name = QLocale::system().name().toStdString();
#ifdef _WIN32
    locale.lcid = static_cast<unsigned>(GetSystemDefaultLCID());
#endif
    return locale;
}

}  // namespace hb
