#include "shell/splash_window.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include "data/model.h"
#include "platform/qt_text.h"
#include "shell/about_window.h"

namespace hb {

QPixmap drawnSplash(const QString& versionText) {
    QPixmap pixmap(480, 300);
    QPainter painter(&pixmap);
    QLinearGradient sky(0, 0, 0, pixmap.height());
    sky.setColorAt(0, QColor(0x1d, 0x3b, 0x5c));
    sky.setColorAt(1, QColor(0x0b, 0x16, 0x24));
    painter.fillRect(pixmap.rect(), sky);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(40);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 70, 480, 60), Qt::AlignCenter, qtText(kProgramTitle));
    font.setPixelSize(22);
    font.setBold(false);
    painter.setFont(font);
    painter.drawText(QRect(0, 140, 480, 40), Qt::AlignCenter, QStringLiteral("HB-7210"));
    font.setPixelSize(14);
    painter.setFont(font);
    painter.drawText(QRect(0, 250, 460, 30), Qt::AlignRight | Qt::AlignVCenter, versionText);
    return pixmap;
}

SplashWindow::SplashWindow(const QString& picturePath, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmSplash"));
    // Never shown on screen, but what screen readers call the window while it is up.
    setWindowTitle(qtText(kProgramTitle));
    picLogo_ = new QLabel;
    picLogo_->setObjectName(QStringLiteral("picLogo"));
    picLogo_->installEventFilter(this);
    QPixmap pixmap(picturePath);
    pictureLoaded_ = !pixmap.isNull();
    if (!pictureLoaded_) pixmap = drawnSplash(programVersionText());
    picLogo_->setPixmap(pixmap);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(picLogo_);

    timer1_ = new QTimer(this);
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setSingleShot(true);
    timer1_->setInterval(kShowMs);
    connect(timer1_, &QTimer::timeout, this, [this] { handOver(); });
    // The countdown starts once the picture is in.
    timer1_->start();
}

void SplashWindow::showNow() {
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    repaint();
    QApplication::processEvents();
}

bool SplashWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == picLogo_ && event->type() == QEvent::MouseButtonPress) {
        handOver();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void SplashWindow::handOver() {
    // The timer stops first, so the timer and a click cannot both hand over.
    timer1_->stop();
    if (handedOver_) return;
    handedOver_ = true;
    // The main window is up before the splash goes, so the program never runs windowless.
    emit finished();
    close();
}

}  // namespace hb
