/*
 * Gets today's date and the locale from Qt and the operating system, and tells whether standard
 * error is a terminal.
 */
#include "platform/system_services.h"

#include <QDate>
#include <QLocale>

#include <cstdio>

#ifdef _WIN32
#include <io.h>
#include <windows.h>
#else
#include <unistd.h>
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
    // Only Windows fills the locale identifier; elsewhere it keeps what SystemLocale's
    // initialisation gives.
    locale.lcid = static_cast<unsigned>(GetSystemDefaultLCID());
#endif
    return locale;
}

bool standardErrorIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stderr)) != 0;
#else
    return isatty(fileno(stderr)) != 0;
#endif
}

}  // namespace hb
