#pragma once
// Waiting on a transfer of the desktop program without a clock: the fake link and virtual
// timer go on from the event loop, the event loop runs until the transfer is over, and a modal
// window is looked at and closed as soon as it is shown.
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <functional>

#include "shell/link_commands.h"
#include "support/link_fakes.h"

namespace hb::testing {

// Runs a fake link and its virtual timer from the event loop, as a real port and timer run
// from it: on every pass of the loop the answer waiting on the link is handed over, or, when
// none is, the wait timer runs out at once. Modal windows and the transfer's own loop pass too.
class FakeLinkPump : public QObject {
  public:
    FakeLinkPump(FakeLink& link, FakeTimer& timer) {
        connect(&pass_, &QTimer::timeout, this, [&link, &timer] {
            if (!link.deliver() && timer.armed()) timer.expire();
        });
        pass_.start(0);
    }

  private:
    QTimer pass_;
};

// Runs the events of the serial port and the wait timer until the transfer is over.
inline void runUntilIdle(const LinkCommands& commands) {
    while (commands.active()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

// While it lives, every dialog of type W that is shown is handed to look, then accepted from
// its own event loop.
template <class W>
class ModalWatch : public QObject {
  public:
    explicit ModalWatch(std::function<void(W&)> look) : look_(std::move(look)) {
        qApp->installEventFilter(this);
    }
    ~ModalWatch() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show)
            if (auto* w = qobject_cast<W*>(watched)) {
                look_(*w);
                QMetaObject::invokeMethod(w, &QDialog::accept, Qt::QueuedConnection);
            }
        return false;
    }

  private:
    std::function<void(W&)> look_;
};

}  // namespace hb::testing
