#!/usr/bin/env bash
# Signs Windows programs in place with Authenticode and checks the signature (osslsigncode).
# Usage: packaging/windows/sign.sh FILE.exe...
#   VEXT_SIGN_CERT       the code-signing certificate with its private key, a PKCS#12 file (.pfx, .p12)
#   VEXT_SIGN_PASSWORD   its password
#   VEXT_SIGN_TIMESTAMP  optional: a timestamp server's URL (keeps the signature valid after the
#                        certificate expires; needs the network)
#   VEXT_SIGN_CA         optional: the certificates to check the signature against (PEM), when the
#                        certificate's issuer is not among the system's (a test certificate)
set -euo pipefail
: "${VEXT_SIGN_CERT:?the certificate file}" "${VEXT_SIGN_PASSWORD?the certificate password}"
timestamp=()
[ -z "${VEXT_SIGN_TIMESTAMP:-}" ] || timestamp=(-ts "$VEXT_SIGN_TIMESTAMP")
ca=()
[ -z "${VEXT_SIGN_CA:-}" ] || ca=(-CAfile "$VEXT_SIGN_CA")
for file in "$@"; do
    rm -f "$file.signed"
    # The password goes through a pipe, not the command line that other users can list.
    osslsigncode sign -pkcs12 "$VEXT_SIGN_CERT" -readpass <(printf %s "$VEXT_SIGN_PASSWORD") -h sha256 \
        -n "Быстрое чтение" "${timestamp[@]}" -in "$file" -out "$file.signed" >/dev/null
    mv "$file.signed" "$file"
    if ! osslsigncode verify "${ca[@]}" -in "$file" >"$file.verify" 2>&1; then
        cat "$file.verify" >&2
        rm -f "$file.verify"
        echo "sign.sh: the signature of $file does not verify" >&2
        exit 1
    fi
    rm -f "$file.verify"
done
