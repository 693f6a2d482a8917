#!/usr/bin/env bash
# Builds the Windows installer with NSIS: the program, its README and the installer script of
# packaging/. Run by the build (target Setup) and by dist.sh. The same inputs give the same bytes:
# NSIS stores each installed file's modification time, so the staged copies get
# SOURCE_DATE_EPOCH (default: the last commit's time; without git history, the program's own).
# With SIGN_CERT and SIGN_KEY, or SIGNATURES (see sign.sh), the uninstaller (a build of its own of
# the same script, which the setup carries) and the setup are signed.
# Usage: make-setup.sh MAKENSIS VERSION PROGRAM.exe OUTFILE
set -eu
MAKENSIS=$1 VERSION=$2 PROGRAM=$3 OUTFILE=$4
ROOT=$(cd "$(dirname "$0")/.." && pwd -P)

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if [ "$(git -C "$ROOT" rev-parse --show-toplevel 2>/dev/null)" = "$ROOT" ]; then
        SOURCE_DATE_EPOCH=$(git -C "$ROOT" log -1 --format=%ct)
    else
        SOURCE_DATE_EPOCH=$(stat -c %Y "$PROGRAM")
    fi
fi
export SOURCE_DATE_EPOCH

stage=$OUTFILE.stage
rm -rf "$stage"
mkdir -p "$stage/texts"
cp "$PROGRAM" "$stage/Corvessa.exe"
"$ROOT/scripts/package-texts.sh" "$stage/texts" "$VERSION"
touch -d "@$SOURCE_DATE_EPOCH" "$stage/Corvessa.exe" "$stage/texts"/*

signing=()
if [ -n "${SIGN_CERT:-}" ] || [ -n "${SIGNATURES:-}" ]; then
    signing=("-DSIGN=$ROOT/scripts/sign.sh")
fi
# -INPUTCHARSET: the script is UTF-8 without a byte order mark; -WX: a warning fails the build.
nsis() {
    "$MAKENSIS" -INPUTCHARSET UTF8 -V2 -WX -NOCD \
        "-DVERSION=$VERSION" "-DICON=$ROOT/resources/Main.ico" "${signing[@]}" "$@" \
        "$ROOT/packaging/Corvessa.nsi"
}
# First the uninstaller, a build of its own of the same script, then the setup that carries it.
nsis -DUNINSTALL_BUILD "-DOUTFILE=$stage/uninstall.exe"
touch -d "@$SOURCE_DATE_EPOCH" "$stage/uninstall.exe"
nsis "-DPROGRAM=$stage/Corvessa.exe" "-DTEXTS=$stage/texts" "-DUNINSTALLER=$stage/uninstall.exe" \
    "-DOUTFILE=$OUTFILE"
rm -rf "$stage"
