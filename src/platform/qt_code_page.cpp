#include "platform/qt_code_page.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#ifdef _WIN32
#include <windows.h>
#endif

namespace hb {
namespace {

#ifdef _WIN32
// Qt built without ICU knows few code pages by name; Windows knows them all.
std::string decodeWithWindows(const QByteArray& bytes, unsigned codePage) {
    if (bytes.isEmpty()) return {};
    const int n =
        MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    if (n <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), wide.data(), n);
    return QString::fromStdWString(wide).toStdString();
}
#endif

QByteArray codecName(int codePage) {
    return codePage == 936 ? QByteArray("GBK") : "windows-" + QByteArray::number(codePage);
}

}  // namespace

std::string QtCodePageDecoder::toUtf8(std::string_view bytes, int codePage) const {
    const QByteArray raw(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QStringDecoder decoder(codecName(codePage).constData());
    if (decoder.isValid()) {
        // The decoder keeps the first half of a two-byte character back for the next call;
        // a closing NUL ends such a half with a replacement character.
        QString text = decoder(raw + QByteArray(1, '\0'));
        text.chop(1);
        return text.toStdString();
    }
#ifdef _WIN32
    return decodeWithWindows(raw, static_cast<unsigned>(codePage));
#else
    return BuiltInCodePageDecoder().toUtf8(bytes, codePage);
#endif
}

}  // namespace hb
