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
// Qt built without ICU knows no code pages by name; Windows always does.
QString decodeWithWindows(const QByteArray& bytes, unsigned codePage) {
    if (bytes.isEmpty()) return {};
    const int n =
        MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(codePage, 0, bytes.constData(), int(bytes.size()), wide.data(), n);
    return QString::fromStdWString(wide);
}
#endif

}  // namespace

std::string decodeCodePage(std::span<const std::uint8_t> bytes, Lang lang) {
    const QByteArray raw(reinterpret_cast<const char*>(bytes.data()),
                         static_cast<qsizetype>(bytes.size()));
    const bool chinese = lang == Lang::Chinese;
    QStringDecoder decoder(chinese ? "GBK" : "windows-1252");
    if (decoder.isValid()) {
        // The decoder keeps the first half of a two-byte character back for the next call;
        // a closing NUL ends such a half with a replacement character.
        QString text = decoder(raw + QByteArray(1, '\0'));
        text.chop(1);
        return text.toStdString();
    }
#ifdef _WIN32
    return decodeWithWindows(raw, chinese ? 936 : 1252).toStdString();
#else
    // Without code page tables Latin-1 is the nearest to 1252; GBK has no stand-in.
    return QString::fromLatin1(raw).toStdString();
#endif
}

}  // namespace hb
