#pragma once
// Steps of the window tests that would otherwise wait on the clock: what is queued is delivered
// at once, and a running one-shot timer is made to expire now.
#include <QCoreApplication>
#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QLayout>
#include <QStyle>
#include <QTimer>
#include <QTimerEvent>
#include <QWidget>

namespace hb::testing {

// Delivers the window-system events, posted events and deferred deletions already queued.
inline void deliverQueuedEvents() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Shows a top-level window and makes it the active one; true when it is.
inline bool showActive(QWidget* window) {
    window->show();
    window->activateWindow();
    deliverQueuedEvents();
    return window->isActiveWindow();
}

// Lets a running timer expire now, as if its interval had passed; nothing when it is stopped.
inline void expireNow(QTimer* timer) {
    if (!timer->isActive()) return;
    QTimerEvent expiry(timer->timerId());
    QCoreApplication::sendEvent(timer, &expiry);
}

// The room a title needs in a window manager's title bar: its text in the bold title font and
// at least the window icon and two buttons beside it.
inline int titleRoom(QWidget& window) {
    if (QLayout* layout = window.layout()) layout->activate();
    QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) +
           3 * window.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
}

}  // namespace hb::testing
