#!/usr/bin/env bash
# Builds the Windows installer with NSIS: the program, its README and the installer script of
# packaging/. Run by the build (target Setup).
# Usage: make-setup.sh MAKENSIS VERSION PROGRAM.exe OUTFILE
set -eu
MAKENSIS=$1 VERSION=$2 PROGRAM=$3 OUTFILE=$4
ROOT=$(cd "$(dirname "$0")/.." && pwd)
texts=$(dirname "$OUTFILE")/setup-texts
"$ROOT/scripts/package-texts.sh" "$texts"
uninstaller=$(dirname "$OUTFILE")/setup-uninstall.exe
# -INPUTCHARSET: the script is UTF-8 without a byte order mark; -WX: a warning fails the build.
# First the uninstaller, a build of its own of the same script, then the setup that carries it.
nsis() {
    "$MAKENSIS" -INPUTCHARSET UTF8 -V2 -WX -NOCD \
        "-DVERSION=$VERSION" "-DICON=$ROOT/resources/Main.ico" "$@" "$ROOT/packaging/Corvessa.nsi"
}
nsis -DUNINSTALL_BUILD "-DOUTFILE=$uninstaller"
nsis "-DPROGRAM=$PROGRAM" "-DTEXTS=$texts" "-DUNINSTALLER=$uninstaller" "-DOUTFILE=$OUTFILE"
rm -rf "$texts" "$uninstaller"
