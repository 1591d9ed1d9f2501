#pragma once
// Program text (cp1251) to and from Qt's strings; used only inside the Qt face.

#include "platform/text/cp1251.h"

#include <QString>

#include <string>
#include <string_view>

namespace rt {

inline QString toQString(std::string_view cp1251) {
    const std::string u = toUtf8(cp1251);
    return QString::fromUtf8(u.data(), static_cast<qsizetype>(u.size()));
}

inline std::string fromQString(const QString& s) {
    const QByteArray u = s.toUtf8();
    return fromUtf8(std::string_view(u.constData(), static_cast<std::size_t>(u.size())));
}

// The text without its mnemonic marker: "&Файл" -> "Файл", "&&" -> "&".
inline QString withoutMnemonic(const QString& s) {
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'&') {
            out += s[i];
        } else if (i + 1 < s.size() && s[i + 1] == u'&') {
            out += u'&';
            ++i;
        }
    }
    return out;
}

}  // namespace rt
