#pragma once
// The engine's wait timer: a single-shot QTimer on the user-interface thread.
#include <QObject>
#include <QTimer>

#include "link/link_io.h"

namespace hb {

class QtOneShotTimer : public QObject, public OneShotTimer {
    Q_OBJECT
  public:
    explicit QtOneShotTimer(QObject* parent = nullptr);
    // Arming again replaces any earlier countdown.
    void arm(int milliseconds) override;
    void disarm() override;
    bool armed() const override;

  private:
    QTimer timer_;
};

}  // namespace hb
