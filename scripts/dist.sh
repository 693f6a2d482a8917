#!/usr/bin/env bash
# Makes the user's packages from the built program, in BUILD_DIR/dist: Corvessa-<version>-setup.exe
# (the installer), Corvessa-<version>.zip (Corvessa.exe, the example settings and the user's
# README, as Windows expects its texts), SHA256SUMS of the two, and BUILDINFO.txt (what made
# them). The same commit gives the same bytes: no clock, path, umask, time zone or directory order
# reaches them. Every time in them is SOURCE_DATE_EPOCH, by default the last commit's time; a
# source tree without git history needs it given.
# With SIGN_CERT and SIGN_KEY (PEM; optional SIGN_TIMESTAMP_URL) Corvessa.exe, the setup and its
# uninstaller are signed (sign.sh); the zip and the setup hold the same signed Corvessa.exe, and
# the three signatures are kept in BUILD_DIR/dist/signatures, to be published with the release.
# With SIGNATURES=FOLDER (a release's signatures) instead, they are attached to this build: a
# rebuild of the release's commit then gives the release's packages, if it gives its bytes.
# Usage: [SOURCE_DATE_EPOCH=secs] [SIGN_CERT=.. SIGN_KEY=.. | SIGNATURES=..] dist.sh BUILD_DIR
set -eu -o pipefail
BUILD=$(cd "$1" && pwd)
ROOT=$(cd "$(dirname "$0")/.." && pwd -P)
DIST=$BUILD/dist

# fail MESSAGE: ends the script with a reason.
fail() {
    echo "dist: $*" >&2
    exit 1
}

# from_build NAME: what the build's configuration wrote down (CMakeLists.txt): the version,
# written once in its project() line, and the tools.
from_build() {
    sed -n "s/^$1=//p" "$BUILD/dist-inputs.txt"
}

# has_history: whether ROOT is a git work tree of its own (not a folder inside another one).
has_history() {
    [ "$(git -C "$ROOT" rev-parse --show-toplevel 2>/dev/null)" = "$ROOT" ]
}

# package_of FILE: "package version" of the Debian package that installed the file.
package_of() {
    local file package
    file=$(readlink -f "$1")
    package=$(dpkg-query -S "$file" 2>/dev/null | head -n1 | cut -d: -f1 || true)
    if [ -n "$package" ]; then
        dpkg-query -W -f='${Package} ${Version}\n' "$package"
    else
        echo "$file (from no Debian package)"
    fi
}

# packages_used: the Debian packages whose files made the bytes: compiler, its runtime and the
# Windows libraries linked in, binutils, NSIS and its stubs, zip and, when signing, osslsigncode.
packages_used() {
    local compiler rc
    compiler=$(from_build compiler)
    rc=$(from_build resources)
    {
        for file in "$(command -v "$compiler")" \
                    "$("$compiler" -print-prog-name=cc1plus)" \
                    "$("$compiler" -print-libgcc-file-name)" \
                    "$("$compiler" -print-file-name=libstdc++.a)" \
                    "$("$compiler" -print-file-name=libmsvcrt.a)" \
                    "$("$compiler" -print-prog-name=ld)" \
                    "$(command -v "$rc")" \
                    "$makensis" /usr/share/nsis/Stubs \
                    "$(command -v zip)"; do
            package_of "$file"
        done
        if [ -n "$signed" ]; then
            package_of "$(command -v osslsigncode)"
        fi
    } | LC_ALL=C sort -u
}

version=$(from_build version 2>/dev/null || true)
[ -n "$version" ] || fail "no $BUILD/dist-inputs.txt: configure the build first"
[ -f "$BUILD/Corvessa.exe" ] || fail "$BUILD/Corvessa.exe is not built"
makensis=$(from_build makensis)
[ -x "$makensis" ] || fail "the build found no makensis: install nsis (make deps), configure again"
signed=
if [ -n "${SIGNATURES:-}" ]; then
    [ -z "${SIGN_CERT:-}${SIGN_KEY:-}" ] || fail "give either SIGN_CERT and SIGN_KEY or SIGNATURES"
    [ -d "$SIGNATURES" ] || fail "SIGNATURES: no folder '$SIGNATURES'"
    SIGNATURES=$(readlink -f "$SIGNATURES")
    export SIGNATURES
    signed="a release's signatures attached (SIGNATURES)"
elif [ -n "${SIGN_CERT:-}" ] || [ -n "${SIGN_KEY:-}" ]; then
    [ -f "${SIGN_CERT:-}" ] || fail "SIGN_CERT: no certificate file '${SIGN_CERT:-}'"
    [ -f "${SIGN_KEY:-}" ] || fail "SIGN_KEY: no key file '${SIGN_KEY:-}'"
    SIGN_CERT=$(readlink -f "$SIGN_CERT") SIGN_KEY=$(readlink -f "$SIGN_KEY")
    export SIGN_CERT SIGN_KEY SIGN_TIMESTAMP_URL=${SIGN_TIMESTAMP_URL:-} SIGNATURES_OUT=$DIST/signatures
    if [ -n "$SIGN_TIMESTAMP_URL" ]; then
        signed="SHA-256, time-stamped by $SIGN_TIMESTAMP_URL"
    else
        signed="SHA-256, signing time SOURCE_DATE_EPOCH"
    fi
fi
if [ -n "$signed" ]; then
    command -v osslsigncode >/dev/null || fail "osslsigncode is not installed (make deps)"
fi

if has_history; then
    commit=$(git -C "$ROOT" rev-parse HEAD)
    [ -z "$(git -C "$ROOT" status --porcelain --untracked-files=no)" ] \
        || commit="$commit with uncommitted changes"
    : "${SOURCE_DATE_EPOCH:=$(git -C "$ROOT" log -1 --format=%ct)}"
else
    commit="unknown (no git history)"
    [ -n "${SOURCE_DATE_EPOCH:-}" ] \
        || fail "$ROOT has no git history: give SOURCE_DATE_EPOCH, the release commit's time" \
                "(git log -1 --format=%ct)"
fi
case $SOURCE_DATE_EPOCH in
    '' | *[!0-9]*) fail "SOURCE_DATE_EPOCH must be seconds since 1970, not '$SOURCE_DATE_EPOCH'" ;;
esac
export SOURCE_DATE_EPOCH

name=Corvessa-$version
stage=$DIST/$name
setupFile=$DIST/$name-setup.exe
zipFile=$DIST/$name.zip
rm -rf "$DIST"
mkdir -p "$stage"

cp "$BUILD/Corvessa.exe" "$stage/Corvessa.exe"
if [ -n "$signed" ]; then
    "$ROOT/scripts/sign.sh" "$stage/Corvessa.exe" Corvessa.exe
fi
"$ROOT/scripts/make-setup.sh" "$makensis" "$version" "$stage/Corvessa.exe" "$setupFile"

# The zip: sorted entries, fixed modes, and times in UTC (zip writes local time).
"$ROOT/scripts/package-texts.sh" "$stage" "$version"
chmod 0755 "$stage" "$stage/Corvessa.exe"
chmod 0644 "$stage/README.txt" "$stage/settings-example.reg"
touch -d "@$SOURCE_DATE_EPOCH" "$stage" "$stage"/*
(cd "$DIST" && find "$name" | LC_ALL=C sort | TZ=UTC zip -q -X -@ "$name.zip")
rm -rf "$stage"

(cd "$DIST" && sha256sum "$(basename "$setupFile")" "$(basename "$zipFile")" >SHA256SUMS)
{
    echo "Corvessa $version"
    echo "commit: $commit"
    echo "SOURCE_DATE_EPOCH: $SOURCE_DATE_EPOCH ($(date -u -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S UTC'))"
    echo "signed: ${signed:-no}${signed:+ (Corvessa.exe, the setup and its uninstaller)}"
    echo "Debian packages that made the bytes:"
    packages_used | sed 's/^/    /'
} >"$DIST/BUILDINFO.txt"

echo "$setupFile"
echo "$zipFile"
unzip -l "$zipFile" | sed -n '4,$p' | head -n -2
cat "$DIST/SHA256SUMS"
