#pragma once
// Pictures and icons of windows by file name: JPEG through libjpeg, the others (BMP, GIF,
// PNG, ICO) through Qt. Names are looked up as given, then without regard to case in the
// working directory. An icon the theme stands for (themed_icons.h) is the theme's; an icon
// file that cannot be found is drawn: its first letter on a coloured square, so a button never
// shows empty.

#include <QIcon>
#include <QImage>
#include <QString>

#include <string_view>

namespace rt {

QImage loadImage(std::string_view file);
// The picture of an image control: a page file (".qpg") drawn at width x height (its natural
// size at 96 dpi when either is 0); any other file as loadImage gives it.
QImage controlImage(std::string_view file, int width, int height);
QIcon loadIcon(std::string_view file);

}  // namespace rt
