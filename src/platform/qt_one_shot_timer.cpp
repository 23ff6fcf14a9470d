#include "platform/qt_one_shot_timer.h"

namespace hb {

QtOneShotTimer::QtOneShotTimer(QObject* parent) : QObject(parent) {
    timer_.setSingleShot(true);
    // Answer timeouts of a few hundred milliseconds: a coarse timer may be 5 % late.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (onTimeout) onTimeout();
    });
}

void QtOneShotTimer::arm(int milliseconds) {
    timer_.start(milliseconds);
}
void QtOneShotTimer::disarm() {
    timer_.stop();
}
bool QtOneShotTimer::armed() const {
    return timer_.isActive();
}

}  // namespace hb
