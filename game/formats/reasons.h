#pragma once
// Why a file could not be read or written, said in Russian for the player's box.
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace vext {

// The reason in Russian: the common ones in words, any other as the system's error number.
std::string reasonText(std::error_code error);
// A path inside the game folder ("voices/лев.wav") as a message names it: with the separator of the
// system the game runs on, so that a Windows message never mixes «/» and «\».
std::string shownPath(std::string_view path, char separator);
std::string shownPath(std::string_view path);
// «Файл «name»: what.» — every message about a file names it (name as shownPath gives it).
std::string fileProblem(const std::string& name, const std::string& what);

// The Linux edition without the toolkit's JPEG reader: the game cannot show its pictures.
inline constexpr std::string_view kNoJpegReader =
    "Картинки JPEG не читаются: нет модуля изображений JPEG (Qt imageformats/libqjpeg, библиотека libjpeg).";
// The game's own pictures that could not be read (their file names): «Не удалось прочитать
// встроенные картинки: ImgGam1.jpg, imgS1.bmp.»
std::string builtInPicturesUnread(const std::vector<std::string>& names);

} // namespace vext
