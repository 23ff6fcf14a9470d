/*
 * Keeps the main window's geometry in a QSettings store, either the platform's per-user store or a
 * given INI file. load reads each key as text and falls back field by field to the WindowTwips
 * defaults. save writes all four keys and syncs at once.
 */
#include "platform/geometry_store.h"

#include <QSettings>

namespace hb {
namespace {

// Each key is joined to the section as "Settings/MainLeft", QSettings' group path.
const QString kSection = QStringLiteral("Settings");
const QString kLeft = QStringLiteral("MainLeft");
const QString kTop = QStringLiteral("MainTop");
const QString kWidth = QStringLiteral("MainWidth");
const QString kHeight = QStringLiteral("MainHeight");

int readNumber(const QSettings& settings, const QString& key, int fallback) {
    bool ok = false;
    // Trimmed text so " 150 " reads as 150; "abc" or "12.5" fails toInt and gives the fallback.
    const int value = settings.value(kSection + '/' + key).toString().trimmed().toInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

GeometryStore::GeometryStore()
    : settings_(std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                            QStringLiteral("HB-7210"),
                                            QStringLiteral("MV_3800ZETA"))) {}

GeometryStore::GeometryStore(const QString& iniFile)
    : settings_(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

GeometryStore::~GeometryStore() = default;

WindowTwips GeometryStore::load() const {
    // The struct's defaults: 100, 100, 14500, 10500.
    const WindowTwips defaults;
    return {readNumber(*settings_, kLeft, defaults.left),
            readNumber(*settings_, kTop, defaults.top),
            readNumber(*settings_, kWidth, defaults.width),
            readNumber(*settings_, kHeight, defaults.height)};
}

bool GeometryStore::isStored() const {
    // A single key present is enough to count as stored.
    for (const QString& key : {kLeft, kTop, kWidth, kHeight})
        if (settings_->contains(kSection + '/' + key)) return true;
    return false;
}

void GeometryStore::save(const WindowTwips& geometry) {
    settings_->setValue(kSection + '/' + kLeft, QString::number(geometry.left));
    settings_->setValue(kSection + '/' + kTop, QString::number(geometry.top));
    settings_->setValue(kSection + '/' + kWidth, QString::number(geometry.width));
    settings_->setValue(kSection + '/' + kHeight, QString::number(geometry.height));
    // sync writes at once, so the values survive a process that ends without closing steps.
    settings_->sync();
}

}  // namespace hb
