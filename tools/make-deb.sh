#!/usr/bin/env bash
# Makes the Debian package of the game in build-deb/ and prints its path:
#   tools/make-deb.sh            then, as root:   apt-get install ./build-deb/bystroe-chtenie_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
tools/install-deps.sh

build=build-deb
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF -DVEXT_TOOLS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target package >/dev/null
ls "$PWD/$build"/bystroe-chtenie_*.deb
