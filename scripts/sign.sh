#!/usr/bin/env bash
# Signs a Windows program in place with Authenticode (SHA-256), with Debian's osslsigncode: the
# release's Corvessa.exe (dist.sh), the setup and the uninstaller it embeds (Corvessa.nsi, through
# makensis). NAME says which of the three it is (Corvessa.exe, uninstall.exe, setup.exe).
#
# With SIGN_CERT and SIGN_KEY it signs, and keeps the signature as SIGNATURES_OUT/NAME.sig when
# SIGNATURES_OUT is set. Without a time-stamp server (SIGN_TIMESTAMP_URL) the signing time is
# SOURCE_DATE_EPOCH, so the same bytes signed with the same key give the same signed file.
# With SIGNATURES instead, it attaches SIGNATURES/NAME.sig, a release's signature: an unsigned
# rebuild of the release's commit then becomes the release, byte for byte, if it is the same.
# Usage: sign.sh FILE NAME
set -eu
FILE=$1 NAME=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# osslsigncode 2.5 (Debian 12) tells a PE file by its name, and makensis hands over the
# uninstaller as a temporary file without one: work on a copy named .exe.
cp "$FILE" "$work/unsigned.exe"

if [ -n "${SIGNATURES:-}" ]; then
    signature=$SIGNATURES/$NAME.sig
    [ -f "$signature" ] || { echo "sign: no signature $signature" >&2; exit 1; }
    # attach-signature also checks the certificate against the system's authorities and fails
    # when it does not chain to one; the bytes it writes are what a comparison with the release
    # checks, so only a missing result counts here.
    osslsigncode attach-signature -sigin "$signature" -in "$work/unsigned.exe" \
        -out "$work/signed.exe" >"$work/log" 2>&1 || true
    [ -s "$work/signed.exe" ] || { cat "$work/log" >&2; echo "sign: could not attach $signature to $FILE" >&2; exit 1; }
else
    : "${SIGN_CERT:?sign: SIGN_CERT (the certificate chain, PEM) is not set}"
    : "${SIGN_KEY:?sign: SIGN_KEY (its private key, PEM) is not set}"
    if [ -n "${SIGN_TIMESTAMP_URL:-}" ]; then
        # The server's RFC 3161 time stamp keeps the signature valid after the certificate expires.
        when=(-ts "$SIGN_TIMESTAMP_URL")
    else
        : "${SOURCE_DATE_EPOCH:?sign: SOURCE_DATE_EPOCH is not set}"
        when=(-time "$SOURCE_DATE_EPOCH")
    fi
    osslsigncode sign -certs "$SIGN_CERT" -key "$SIGN_KEY" -h sha256 "${when[@]}" \
        -in "$work/unsigned.exe" -out "$work/signed.exe" >"$work/log" 2>&1 \
        || { cat "$work/log" >&2; echo "sign: could not sign $FILE" >&2; exit 1; }
    if [ -n "${SIGNATURES_OUT:-}" ]; then
        mkdir -p "$SIGNATURES_OUT"
        osslsigncode extract-signature -in "$work/signed.exe" -out "$SIGNATURES_OUT/$NAME.sig" \
            >"$work/log" 2>&1 || { cat "$work/log" >&2; exit 1; }
    fi
fi
cp "$work/signed.exe" "$FILE"
