#pragma once
// JPEG pictures decoded with libjpeg.

#include <QByteArray>
#include <QImage>
#include <QString>

namespace rt {

// A null image when the data is not a JPEG picture libjpeg can read.
QImage decodeJpeg(const QByteArray& data);
QImage loadJpegFile(const QString& path);

}  // namespace rt
