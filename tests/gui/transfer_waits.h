#pragma once
// Waiting on a transfer of the desktop program without a clock: the event loop runs until the
// transfer is over, and a modal window is looked at and closed as soon as it is shown.
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>
#include <functional>

#include "shell/link_commands.h"

namespace hb::testing {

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
