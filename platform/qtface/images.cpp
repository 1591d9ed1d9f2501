/*
 * Turns a file name into a picture or an icon by trying sources in a fixed order. loadImage
 * resolves the name on disk and then picks the decoder by suffix. controlImage puts page files
 * ahead of that path, and loadIcon puts the theme ahead of it and a drawn letter behind it, so
 * just an empty name gives a null icon.
 */
#include "platform/qtface/images.h"

#include "platform/qtface/jpeg_image.h"
#include "platform/qtface/qt_text.h"
#include "platform/qtface/themed_icons.h"
#include "platform/report/page_render.h"

#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>

namespace rt {

namespace {

QString findFile(const QString& name) {
    if (name.isEmpty()) return {};
    if (QFileInfo::exists(name)) return name;
    const QFileInfo info(name);
    const QDir dir = info.dir();
    for (const QString& entry : dir.entryList(QDir::Files))
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return {};
}

QIcon drawnIcon(const QString& name) {
    QPixmap p(16, 16);
    // The hue comes from the lower-cased name, so "Save.ico" and "SAVE.ICO" get the same colour.
    const uint hash = qHash(name.toLower());
    p.fill(QColor::fromHsv(static_cast<int>(hash % 360), 120, 200));
    QPainter painter(&p);
    painter.setPen(Qt::black);
    QFont f = painter.font();
    f.setPixelSize(11);
    f.setBold(true);
    painter.setFont(f);
    painter.drawText(p.rect(), Qt::AlignCenter, QFileInfo(name).baseName().left(1).toUpper());
    return QIcon(p);
}

}  // namespace

QImage loadImage(std::string_view file) {
    // Backslashes become slashes before the lookup, since findFile splits folder and name by Qt's
    // rules.
    const QString path = findFile(toQString(file).replace('\\', '/'));
    if (path.isEmpty()) return {};
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "jpg" || suffix == "jpeg") return loadJpegFile(path);
    return QImage(path);
}

QImage controlImage(std::string_view file, int width, int height) {
    const QString name = toQString(file);
    if (!name.endsWith(".qpg", Qt::CaseInsensitive)) return loadImage(file);
    const std::string path = name.toStdString();
    QSize size(width, height);
    // A page file whose natural size can't be told leaves the size empty, and the result is a null
    // image.
    if (width <= 0 || height <= 0) size = rt::pageFileNaturalSize(path).value_or(QSize());
    return size.isEmpty() ? QImage() : rt::pageFileImage(path, size);
}

QIcon loadIcon(std::string_view file) {
    if (file.empty()) return {};
    if (const QIcon themed = themedIcon(file); !themed.isNull()) return themed;
    const QImage image = loadImage(file);
    if (!image.isNull()) return QIcon(QPixmap::fromImage(image));
    return drawnIcon(toQString(file));
}

}  // namespace rt
