#!/usr/bin/env bash
# Makes the Debian package of the game in build-deb/ and prints its path:
#   tools/make-deb.sh            then, as root:   apt-get install ./build-deb/bystroe-chtenie_*.deb
#   tools/make-deb.sh --rpm      the RPM as well: build-deb/bystroe-chtenie-*.x86_64.rpm
# Any other argument is a CMake setting; whoever publishes the packages names themselves and the
# game's pages with them (see cmake/install.cmake), e.g.
#   tools/make-deb.sh -DVEXT_MAINTAINER='Name <address>' -DVEXT_HOMEPAGE=https://…
# Unset, the maintainer is whoever builds the package (DEBFULLNAME and DEBEMAIL, as for dch).
set -euo pipefail
cd "$(dirname "$0")/.."
rpm=
settings=()
for arg in "$@"; do
    case "$arg" in
    --rpm) rpm=yes ;;
    *) settings+=("$arg") ;;
    esac
done
tools/install-deps.sh

# A package named after the builder's account (often root at a host without a mail domain) is fine
# to try out, not to publish: lintian refuses it. Said in one line.
if ! printf '%s\n' "${settings[@]}" | grep -q '^-DVEXT_MAINTAINER=' && [ -z "${DEBEMAIL:-${EMAIL:-}}" ]; then
    echo "make-deb.sh: no DEBFULLNAME/DEBEMAIL or -DVEXT_MAINTAINER: the packages name $(id -un)@$(hostname) as their maintainer (see docs/development.md)" >&2
fi

build=build-deb
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVEXT_TOOLS=OFF "${settings[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target package >/dev/null
ls "$PWD/$build"/bystroe-chtenie_*.deb
if [ -n "$rpm" ]; then
    (cd "$build" && cpack -G RPM >/dev/null)
    ls "$PWD/$build"/bystroe-chtenie-*.rpm
fi
