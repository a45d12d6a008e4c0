#!/usr/bin/env bash
# Installs the Debian packages the game and its tests need, only those that are missing (chromium:
# the progress report is rendered and printed in a real headless browser).
# VEXT_NO_WINDOWS=1 leaves out the Windows edition's tools (mingw-w64, Wine, NSIS).
set -euo pipefail

packages=(
    cmake g++ make pkg-config clang-format
    qt6-base-dev qt6-multimedia-dev qt6-image-formats-plugins libqt6multimedia6
    qt6-speech-dev qt6-speech-speechd-plugin # the computer's own voice says the words (Speech Dispatcher)
    qt6-declarative-dev # Debian 12's text-to-speech headers and CMake package ask for its QmlIntegration
    libgtest-dev libgmock-dev googletest
    fonts-dejavu-core fonts-noto-color-emoji
    xvfb xauth xdotool x11-apps imagemagick libx11-dev
    libfontconfig-dev # the game starts reading the system's fonts itself, early
    libjpeg62-turbo-dev # JPEG photos shrunk while they are decoded (up to 200 megapixels)
    qt6-translations-l10n  # Qt's file dialog in Russian in the words window
    x11-xkb-utils          # setxkbmap: Cyrillic typed by xdotool with the Russian keyboard map
    libimage-exiftool-perl # exiftool: a phone photo's orientation tag, for the words window's end-to-end test
    dpkg-dev desktop-file-utils appstream man-db
    lintian rpm rpmlint # the Debian package and the RPM checked as distributions check them
    clang libclang-rt-14-dev # libFuzzer for the fuzz targets
    chromium                 # the progress report, rendered and printed in a real browser
)
# The Windows edition: cross-compiler, Wine to test it (its fonts named, since recommends are not
# installed), the installer maker, Python (its zipfile writes the portable zip with the names'
# UTF-8 flag), unzip, and the Russian locale Wine's dialogs and console read; stb (header only)
# decodes PNG, BMP and GIF pictures; curl and nasm fetch and build libjpeg-turbo for mingw-w64 once
# (tools/libjpeg-turbo-mingw.sh); icoutils reads the exe's icon and manifest back, and osslsigncode
# signs the programs (tested with a certificate of the test's own, made by openssl).
windows_packages=(
    g++-mingw-w64-x86-64-posix wine64 wine fonts-wine fonts-liberation
    nsis python3 unzip locales libstb-dev curl nasm icoutils osslsigncode openssl
)
[ "${VEXT_NO_WINDOWS:-0}" = 1 ] || packages+=("${windows_packages[@]}")

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -ne 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# ru_RU.UTF-8, generated once: Wine shows Russian system texts and reads Cyrillic paths under it.
if [ "${VEXT_NO_WINDOWS:-0}" != 1 ] && ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    "${sudo_cmd[@]}" sed -i 's/^# *\(ru_RU\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^ru_RU\.UTF-8 UTF-8' /etc/locale.gen || echo 'ru_RU.UTF-8 UTF-8' | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_cmd[@]}" locale-gen >/dev/null
fi
