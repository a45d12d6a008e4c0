#!/usr/bin/env bash
# The packages as a Windows computer reads them, signed with a certificate of the test's own: the
# zip's names (every non-ASCII one flagged UTF-8 in its local and central header, so Explorer's
# «Извлечь всё» keeps the Cyrillic names, and unpacked by a reader that honours the flag, the content
# byte for byte); the icon (16, 24, 32, 48, 256 px) and manifest of PVext.exe, of the installer and
# of the uninstaller, read back from the files; the signatures; the uninstall entry's details.
# Usage: packages.sh WINDOWS_BUILD_FOLDER
test_name=packages
. "$(dirname "$0")/lib.sh"
dist="$work/dist"

# A self-signed code-signing certificate, and its password with a character beyond ASCII.
openssl req -x509 -newkey rsa:2048 -nodes -keyout "$work/key.pem" -out "$work/cert.pem" -days 2 \
    -subj "/CN=Test signer" -addext extendedKeyUsage=codeSigning 2>/dev/null
openssl pkcs12 -export -inkey "$work/key.pem" -in "$work/cert.pem" -out "$work/cert.pfx" -passout pass:пароль
VEXT_WIN_BUILD=$1 VEXT_SIGN_CERT="$work/cert.pfx" VEXT_SIGN_PASSWORD=пароль VEXT_SIGN_CA="$work/cert.pem" \
    "$root/packaging/windows/package.sh" "$dist" >/dev/null || fail "packing with a signing certificate failed"
zip=$(ls "$dist"/*-win64.zip)
setup=$(ls "$dist"/*-setup.exe)

# Every entry's name and flags, from the central directory and from the entry's own local header;
# then the zip unpacked by Python's reader (which, as Explorer, decodes an unflagged name in a DOS
# code page).
python3 - "$zip" "$work/unpacked" <<'EOF' || fail "the zip's names"
import struct, sys, zipfile
archive, target = sys.argv[1], sys.argv[2]
wrong, cyrillic = [], 0
with zipfile.ZipFile(archive) as zf, open(archive, "rb") as raw:
    for entry in zf.infolist():
        raw.seek(entry.header_offset)
        local = raw.read(30)
        signature, flags, name_length = struct.unpack("<I2xH18xH", local[:28])
        name = raw.read(name_length)
        central = entry.orig_filename.encode("utf-8" if entry.flag_bits & 0x800 else "cp437")
        if signature != 0x04034B50 or name != central:
            wrong.append(f"{entry.orig_filename}: local header differs")
        if name.isascii():
            continue
        cyrillic += 1
        if not (entry.flag_bits & 0x800 and flags & 0x800):
            wrong.append(f"{name.decode('utf-8', 'replace')}: no UTF-8 flag "
                         f"(central {entry.flag_bits:#06x}, local {flags:#06x})")
    zf.extractall(target)
if cyrillic < 100:
    wrong.append(f"only {cyrillic} entries have non-ASCII names")
for line in wrong[:10]:
    print(line, file=sys.stderr)
sys.exit(1 if wrong else 0)
EOF
[ -f "$work/unpacked/subjects/кот.bmp" ] || fail "unpacked, subjects/кот.bmp is missing"
differences=$(diff -r -x '.*' "$root/content" "$work/unpacked" |
    grep -v -e '^Only in .*unpacked: PVext.exe$' -e '^Only in .*unpacked: README.txt$' \
        -e '^Only in .*unpacked: LICENSE.txt$' || true)
[ -z "$differences" ] || fail "the unpacked zip differs from content/: $differences"

# $1's icon group as sizes (16 24 ...), and its manifest's settings, each a line.
icon_sizes() {
    wrestool -x --type=14 "$1" >"$work/group.ico" 2>/dev/null || true
    icotool -l "$work/group.ico" 2>/dev/null | sed -n 's/.*--width=\([0-9]*\).*/\1/p' | sort -n | xargs
}
manifest() {
    wrestool -x --raw --type=24 --name=1 "$1" 2>/dev/null | python3 -c '
import sys, xml.etree.ElementTree as tree
for e in tree.parse(sys.stdin).getroot().iter():
    name = e.tag.split("}")[-1]
    if name == "assemblyIdentity":
        print("identity", e.get("name"), e.get("version"))
    elif name == "supportedOS":
        print("os", e.get("Id"))
    elif name == "requestedExecutionLevel":
        print("level", e.get("level"))
    elif name in ("dpiAware", "dpiAwareness", "activeCodePage"):
        print(name, e.text.strip())
'
}
exe="$work/unpacked/PVext.exe"
[ "$(icon_sizes "$exe")" = "16 24 32 48 256" ] || fail "PVext.exe's icon has sizes «$(icon_sizes "$exe")»"
settings=$(manifest "$exe") || fail "PVext.exe has no readable manifest"
for want in "identity Microsoft.Windows.Common-Controls 6.0.0.0" "level asInvoker" \
    "dpiAware true" "dpiAwareness PerMonitorV2" "activeCodePage UTF-8" \
    "os {35138b9a-5d96-4fbd-8e2d-a2440225f93a}" "os {4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}" \
    "os {1f676c76-80e1-4239-95bb-83d0f6d0da78}" "os {8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"; do
    grep -qxF "$want" <<<"$settings" || fail "PVext.exe's manifest lacks «$want»; it reads: $settings"
done
[ "$(icon_sizes "$setup")" = "16 24 32 48 256" ] || fail "the installer's icon has sizes «$(icon_sizes "$setup")»"
manifest "$setup" | grep -qx "dpiAware true" || fail "the installer is not DPI-aware"

verify() { osslsigncode verify -CAfile "$work/cert.pem" -in "$1" >"$work/verify" 2>&1 || fail "$2: $(cat "$work/verify")"; }
verify "$exe" "PVext.exe in the zip is not signed"
verify "$setup" "the installer is not signed"
# The signature is checked, not only present: a changed byte breaks it.
cp "$setup" "$work/changed.exe"
printf 'x' | dd of="$work/changed.exe" bs=1 seek=4096 conv=notrunc status=none
! osslsigncode verify -CAfile "$work/cert.pem" -in "$work/changed.exe" >/dev/null 2>&1 ||
    fail "a changed installer still verifies"

# Installed into a folder of its own: the uninstaller and the uninstall entry.
inst="$WINEPREFIX/drive_c/vext-packages-test"
key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\BystroeChtenie'
remove_install() {
    wine reg delete "$key" /f >/dev/null 2>&1 || true
    rm -rf "$inst"
}
remove_install
trap 'status=$?; remove_install; (exit $status); cleanup' EXIT
wine "$setup" /S /D='C:\vext-packages-test'
[ -f "$inst/Удалить.exe" ] || fail "nothing installed in $inst"
verify "$inst/Удалить.exe" "the uninstaller is not signed"
[ "$(icon_sizes "$inst/Удалить.exe")" = "16 24 32 48 256" ] || fail "the uninstaller has no icon of the game's"
entry=$(wine reg query "$key" 2>/dev/null | tr -d '\r')
value() { sed -n "s/^ *$1 *REG_[A-Z_]* *//p" <<<"$entry"; }
[ "$(value DisplayIcon)" = 'C:\vext-packages-test\PVext.exe' ] || fail "DisplayIcon: $(value DisplayIcon)"
[ -n "$(value Publisher)" ] || fail "no publisher in the uninstall entry: $entry"
[ "$(value HelpLink)" = 'C:\vext-packages-test\README.txt' ] && [ -f "$inst/README.txt" ] ||
    fail "HelpLink: $(value HelpLink)"
size=$(($(value EstimatedSize))) # KB
actual=$(du -s --apparent-size -k "$inst" | cut -f1)
[ "$size" -ge $((actual * 9 / 10)) ] && [ "$size" -le $((actual * 11 / 10)) ] ||
    fail "EstimatedSize $size KB, the folder holds $actual KB"
echo "ok: packages"
