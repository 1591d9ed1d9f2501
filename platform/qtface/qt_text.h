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

}  // namespace rt
