#!/usr/bin/env bash
# The Debian package as a family gets it: made by CPack from this build, installed with apt-get,
# played by a user with a fresh home in an X server (installed_game_test), removed with apt-get;
# the user's game folder stays. The package is removed again whatever happens.
#   package_test.sh BUILD_DIR INSTALLED_GAME_TEST
set -uo pipefail
build=$1
game_test=$2
package=bystroe-chtenie

as_root=()
if [ "$(id -u)" -ne 0 ]; then
    if ! sudo -n true 2>/dev/null; then
        echo "Skipped: installing the package needs root or sudo without a password."
        exit 77
    fi
    as_root=(sudo -n)
fi
installed() { dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed"; }
if installed; then
    echo "FAIL: $package is installed on this machine already; remove it (apt-get remove $package)" \
        "so that the test can install this build." >&2
    exit 1
fi
apt_get() {
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get -y -q -o DPkg::Lock::Timeout=300 "$@"
}

work=$(mktemp -d)
chmod 755 "$work" # apt reads the package as its own user
cleanup() {
    if installed; then apt_get remove "$package" >/dev/null 2>&1; fi
    rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

if ! (cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package") >"$work/cpack.log" 2>&1; then
    cat "$work/cpack.log" >&2
    echo "FAIL: cpack" >&2
    exit 1
fi
deb=$(echo "$work"/package/"$package"_*.deb)
depends=$(dpkg-deb -f "$deb" Depends)
# Found by dpkg-shlibdeps from the program, and the font and speech plugin it needs at run time.
for needed in libc6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6multimedia6 libqt6texttospeech6 \
    qt6-speech-speechd-plugin fonts-dejavu-core; do
    [[ ", $depends," =~ ,\ ${needed}[\ ,] ]] || fail "Depends has no $needed: $depends"
done

if ! apt_get install --no-install-recommends "$deb" >"$work/apt.log" 2>&1; then
    cat "$work/apt.log" >&2
    echo "FAIL: apt-get install $deb" >&2
    exit 1
fi
[ "$(command -v bystroe-chtenie)" = /usr/bin/bystroe-chtenie ] || fail "bystroe-chtenie is not on the PATH"
for f in /usr/share/applications/org.vext.BystroeChtenie.desktop /usr/share/icons/hicolor/48x48/apps/bystroe-chtenie.png \
    /usr/share/metainfo/org.vext.BystroeChtenie.metainfo.xml /usr/share/bystroe-chtenie/content/Word116.str; do
    [ -f "$f" ] || fail "not installed: $f"
done

home=$work/home
mkdir "$home"
env -u XDG_DATA_HOME HOME="$home" "$game_test" || fail "the installed game (see above)"

apt_get remove "$package" >"$work/apt.log" 2>&1 || fail "apt-get remove: $(cat "$work/apt.log")"
installed && fail "still installed after apt-get remove"
for f in /usr/bin/bystroe-chtenie /usr/libexec/bystroe-chtenie /usr/share/bystroe-chtenie; do
    [ -e "$f" ] && fail "left behind by apt-get remove: $f"
done
folder=$home/.local/share/bystroe-chtenie
[ "$(cat "$folder/Ki.txt" 2>&1)" = $'0\r\n6\r' ] || fail "after removal the game folder lost Ki.txt"
[ -f "$folder/Word116.str" ] || fail "after removal the game folder lost Word116.str"

[ $failures -eq 0 ] || exit 1
echo "package: built, installed, played, removed"
