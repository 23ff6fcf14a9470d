#pragma once
// The main window's position and size, kept per user between runs in twips (15 per pixel),
// section "Settings", keys "MainLeft", "MainTop", "MainWidth", "MainHeight".
#include <QString>
#include <memory>

class QSettings;

namespace hb {

inline constexpr int kTwipsPerPixel = 15;

struct WindowTwips {
    int left = 100;
    int top = 100;
    int width = 14500;
    int height = 10500;
};

class GeometryStore {
  public:
    // The per-user settings store of the platform, under the program's title.
    GeometryStore();
    // An INI file of its own, for tests and portable set-ups.
    explicit GeometryStore(const QString& iniFile);
    ~GeometryStore();
    GeometryStore(const GeometryStore&) = delete;
    GeometryStore& operator=(const GeometryStore&) = delete;

    // Each value that is missing or not a whole number gives its default.
    WindowTwips load() const;
    // False until a geometry was saved (the first start): none of the four values is there.
    bool isStored() const;
    // Stores all four values as decimal text.
    void save(const WindowTwips& geometry);

  private:
    std::unique_ptr<QSettings> settings_;
};

}  // namespace hb
