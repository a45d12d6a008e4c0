#pragma once
// Colour emoji for the generated pictures, drawn from the font Noto Color Emoji.
#include <QImage>
#include <QString>

namespace vext::tools {

inline const QString kEmojiFamily = QStringLiteral("Noto Color Emoji");

// The emoji drawn at pixelSize and cut to its visible pixels. A null image, with the reason in
// *error, when the font is missing or has no colour picture for it (a fallback font's glyph or the
// empty box of a missing one comes out in one colour only).
QImage emojiGlyph(const QString& emoji, int pixelSize, QString* error);

} // namespace vext::tools
