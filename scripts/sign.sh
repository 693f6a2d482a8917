#!/usr/bin/env bash
# Signs a Windows program in place with Authenticode (SHA-256), with Debian's osslsigncode: the
# release's Corvessa.exe (dist.sh), the setup and the uninstaller it embeds (Corvessa.nsi, through
# makensis). Without a time-stamp server the signing time is SOURCE_DATE_EPOCH, so the same bytes
# signed with the same key give the same signed file.
# Usage: SIGN_CERT=cert.pem SIGN_KEY=key.pem [SIGN_TIMESTAMP_URL=url] SOURCE_DATE_EPOCH=secs
#        sign.sh FILE
set -eu
FILE=$1
: "${SIGN_CERT:?sign: SIGN_CERT (the certificate chain, PEM) is not set}"
: "${SIGN_KEY:?sign: SIGN_KEY (its private key, PEM) is not set}"

if [ -n "${SIGN_TIMESTAMP_URL:-}" ]; then
    # The server's RFC 3161 time stamp keeps the signature valid after the certificate expires.
    when=(-ts "$SIGN_TIMESTAMP_URL")
else
    : "${SOURCE_DATE_EPOCH:?sign: SOURCE_DATE_EPOCH is not set}"
    when=(-time "$SOURCE_DATE_EPOCH")
fi

# osslsigncode 2.5 (Debian 12) tells a PE file by its name, and makensis hands over the
# uninstaller as a temporary file without one: sign a copy named .exe.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$FILE" "$work/unsigned.exe"
osslsigncode sign -certs "$SIGN_CERT" -key "$SIGN_KEY" -h sha256 "${when[@]}" \
    -in "$work/unsigned.exe" -out "$work/signed.exe" >"$work/log" 2>&1 \
    || { cat "$work/log" >&2; echo "sign: could not sign $FILE" >&2; exit 1; }
cp "$work/signed.exe" "$FILE"
