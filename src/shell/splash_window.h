#pragma once
// frmSplash: the picture shown while the program starts. After 2000 ms, or at a click on the
// picture, whichever comes first, it closes and hands over to the main window, exactly once.
#include <QWidget>

class QLabel;
class QTimer;

namespace hb {

class SplashWindow : public QWidget {
    Q_OBJECT

  public:
    static constexpr int kShowMs = 2000;

    // A picture that cannot be loaded gives a splash drawn by the program.
    explicit SplashWindow(const QString& picturePath, QWidget* parent = nullptr);

    // Shows the window and paints it at once, before start-up goes on.
    void showNow();

    QLabel* picture() const { return picLogo_; }
    QTimer* timer() const { return timer1_; }
    bool pictureLoaded() const { return pictureLoaded_; }

  signals:
    // The splash is gone: time for the main window. Emitted once.
    void finished();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void handOver();

    QLabel* picLogo_;
    QTimer* timer1_;
    bool pictureLoaded_ = false;
    bool handedOver_ = false;
};

// The splash drawn when no picture is found: the program title, model and version.
QPixmap drawnSplash(const QString& versionText);

}  // namespace hb
