#!/usr/bin/env bash
# Builds libjpeg-turbo for the Windows edition once and prints the folder it is in (include/, lib/).
# Debian has no mingw-w64 build of it: it is made from Debian's own source tarball (its checksum
# checked), as a static library with the project's mingw-w64 toolchain, its SIMD code assembled by
# nasm. Kept outside the clone, in ${VEXT_CACHE_DIR:-~/.cache/vext}, so that a new tree or a second
# run does not build it again. cmake/windows-edition.cmake runs this at every configure.
set -euo pipefail
version=2.1.5
sha256=254f3642b04e309fee775123133c6464181addc150499561020312ec61c1bf7c
url=http://deb.debian.org/debian/pool/main/libj/libjpeg-turbo/libjpeg-turbo_${version}.orig.tar.gz

source_dir=$(cd "$(dirname "$0")/.." && pwd)
cache=${VEXT_CACHE_DIR:-${XDG_CACHE_HOME:-${HOME:-/var/tmp}/.cache}/vext}
prefix=$cache/libjpeg-turbo-$version-mingw64
if [ -f "$prefix/lib/libjpeg.a" ]; then
    echo "$prefix"
    exit 0
fi

mkdir -p "$cache"
# Two configures at once (./test's Windows build and a package build) build it once.
exec 9>"$cache/libjpeg-turbo.lock"
flock 9
if [ -f "$prefix/lib/libjpeg.a" ]; then
    echo "$prefix"
    exit 0
fi

work=$(mktemp -d "$cache/libjpeg-turbo-build.XXXXXX")
trap 'rm -rf "$work"' EXIT
log=$work/log
tarball=$cache/libjpeg-turbo_$version.orig.tar.gz
if ! echo "$sha256  $tarball" | sha256sum -c --status 2>/dev/null; then
    echo "Fetching $url" >&2
    curl -fsSL --retry 3 -o "$work/source.tar.gz" "$url"
    if ! echo "$sha256  $work/source.tar.gz" | sha256sum -c --status; then
        echo "libjpeg-turbo: the tarball from $url is not the one expected (sha256 $sha256)" >&2
        exit 1
    fi
    mv "$work/source.tar.gz" "$tarball"
fi
tar -xzf "$tarball" -C "$work"

simd=1
command -v nasm >/dev/null || simd=0 # tools/install-deps.sh installs it; without it, plain C
echo "Building libjpeg-turbo $version for mingw-w64 (SIMD $simd) in $prefix" >&2
src=$work/libjpeg-turbo-$version
if ! {
    cmake -S "$src" -B "$work/build" -DCMAKE_TOOLCHAIN_FILE="$source_dir/cmake/mingw-w64.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_TURBOJPEG=OFF \
        -DWITH_SIMD=$simd -DREQUIRE_SIMD=$simd -DCMAKE_INSTALL_PREFIX="$work/install" &&
        cmake --build "$work/build" --target jpeg-static -j "$(nproc)"
} >"$log" 2>&1; then
    cat "$log" >&2
    exit 1
fi

# Only what the game links: the library and its four headers (jconfig.h is the build's own).
mkdir -p "$work/prefix/include" "$work/prefix/lib"
cp "$work/build/libjpeg.a" "$work/prefix/lib/"
cp "$src/jpeglib.h" "$src/jmorecfg.h" "$src/jerror.h" "$work/build/jconfig.h" "$work/prefix/include/"
cp "$src/LICENSE.md" "$src/README.ijg" "$work/prefix/"
mv "$work/prefix" "$prefix"
echo "$prefix"
