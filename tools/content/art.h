#pragma once
// The pictures of the content pack: subject pictures (200x200, the thing on a light background,
// no letters) and the cover laid over wrong and left-over pictures.
#include <QImage>
#include <QString>

namespace vext::content {

inline constexpr int kPictureSize = 200;

// The emoji drawn large and centred on a light background; a null image with the reason in *error
// when the emoji font is missing or does not draw this emoji in colour.
QImage emojiPicture(const QString& emoji, QString* error);

// Any picture (a photo, a drawing) fitted inside 200x200, aspect kept, centred on a light background.
QImage fittedPicture(const QImage& source);

// The cover: a calm card-back pattern that reads as "closed".
QImage coverPicture();

} // namespace vext::content
