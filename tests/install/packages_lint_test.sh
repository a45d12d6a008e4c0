#!/usr/bin/env bash
# The Debian package and the RPM as a distribution's tools judge them, without installing either:
# lintian finds no error and no warning in the .deb (its notes and pedantic remarks are allowed);
# the RPM holds the same files as the .deb (less the Debian changelog and lintian overrides), owns
# no folder of the system's, needs the libraries by their sonames and the font by the names the RPM
# distributions give it, and rpmlint finds no error but the missing signature (signing is for
# whoever publishes it, with their key).
#   packages_lint_test.sh BUILD_DIR
set -uo pipefail
build=$1
package=bystroe-chtenie
. "$(dirname "$0")/../support/checks.sh"

# The maintainer a packager gives, as docs/development.md says: DEBFULLNAME and DEBEMAIL, read when
# the build is configured (the build under test was configured by whoever runs the tests, often root
# at a host with no mail domain, which lintian rightly refuses). A configure of its own with the
# packager's environment names the maintainer; the packages are made from the build under test.
export DEBFULLNAME='Package Check' DEBEMAIL='package-check@bystroe-chtenie.test'
maintainer="$DEBFULLNAME <$DEBEMAIL>"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
cmake -S "$source_dir" -B "$work/configured" -DBUILD_TESTING=OFF -DVEXT_TOOLS=OFF >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "cmake does not configure with a packager's environment"; exit 1; }
configured=$(sed -n 's/^set(CPACK_DEBIAN_PACKAGE_MAINTAINER "\(.*\)")$/\1/p' "$work/configured/CPackConfig.cmake")
[ "$configured" = "$maintainer" ] || { fail "DEBFULLNAME and DEBEMAIL make the maintainer «$configured», not «$maintainer»"; exit 1; }
for generator in DEB RPM; do
    if ! (cd "$work" && cpack -G "$generator" --config "$build/CPackConfig.cmake" -B "$work/out" \
        -D CPACK_DEBIAN_PACKAGE_MAINTAINER="$configured" -D CPACK_PACKAGE_CONTACT="$configured") >"$work/cpack.log" 2>&1; then
        cat "$work/cpack.log" >&2
        echo "FAIL: cpack -G $generator" >&2
        exit 1
    fi
done
deb=$(echo "$work"/out/"$package"_*.deb)
rpm=$(echo "$work"/out/"$package"-*.rpm)

## Debian: lintian, and what it takes for granted.
lintian --display-info --pedantic "$deb" >"$work/lintian.txt" 2>&1
grep -v '^running with root privileges' "$work/lintian.txt"
grep -E '^[EW]: ' "$work/lintian.txt" >/dev/null && fail "lintian reports errors or warnings (above)"
while read -r field value; do
    check "the .deb's $field is not $value" test "$(dpkg-deb -f "$deb" "$field")" = "$value"
done <<'FIELDS'
Section education
Version 1.0-1
FIELDS
doc=usr/share/doc/$package
dpkg-deb -x "$deb" "$work/deb"
check "the .deb's copyright is not machine-readable" \
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' "$work/deb/$doc/copyright"
check "the .deb's changelog does not name the maintainer" \
    sh -c "gzip -dc '$work/deb/$doc/changelog.Debian.gz' | grep -qF -- ' -- $maintainer  '"

## RPM: the files, the folders it claims, what it needs, rpmlint.
(cd "$work/deb" && find . ! -type d | sed 's|^\.||' | sort) |
    grep -v -x -e "/$doc/changelog.Debian.gz" -e "/usr/share/lintian/overrides/$package" >"$work/deb-files"
rpm -qp --qf '[%{FILEMODES:perms} %{FILENAMES}\n]' "$rpm" >"$work/rpm-list"
grep -v '^d' "$work/rpm-list" | cut -d' ' -f2- | sort >"$work/rpm-files"
rpm -qpl "$rpm" | sort >"$work/rpm-qpl"
check "rpm -qpl lists other files than the listing by mode" \
    diff <(cut -d' ' -f2- "$work/rpm-list" | sort) "$work/rpm-qpl"
differ=$(diff "$work/deb-files" "$work/rpm-files") || fail "the RPM's files differ from the .deb's (< .deb, > RPM): $differ"
while read -r dir; do
    case "$dir" in
    "/usr/libexec/$package" | "/usr/share/$package" | "/usr/share/$package"/* | "/usr/share/doc/$package") ;;
    *) fail "the RPM claims the system's folder $dir" ;;
    esac
done < <(grep '^d' "$work/rpm-list" | cut -d' ' -f2-)

requires=$(rpm -qpR "$rpm")
for needed in 'libQt6Widgets.so.6()(64bit)' 'libQt6Gui.so.6()(64bit)' 'libQt6Multimedia.so.6()(64bit)' \
    'libc.so.6()(64bit)' '(dejavu-sans-fonts or dejavu-fonts or fonts-ttf-dejavu)'; do
    grep -qxF "$needed" <<<"$requires" || fail "the RPM does not require $needed: $requires"
done
grep -E '^(libqt6|fonts-dejavu-core)' <<<"$requires" && fail "the RPM requires Debian's package names"

if command -v rpmlint >/dev/null; then
    rpmlint "$rpm" >"$work/rpmlint.txt" 2>&1
    grep -E ': [EW]: ' "$work/rpmlint.txt"
    grep -E ': E: ' "$work/rpmlint.txt" | grep -v ': E: no-signature$' >/dev/null && fail "rpmlint reports errors (above)"
fi

[ $failures -eq 0 ] || exit 1
echo "packages: lintian and rpmlint satisfied, the RPM's files and needs as meant"
