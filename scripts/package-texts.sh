#!/usr/bin/env bash
# Writes the user's texts as Windows expects them into a folder: README.txt as UTF-8 with a byte
# order mark (so that every Notepad reads its Chinese as UTF-8) and settings-example.reg, both
# with CR LF line ends (Notepad before Windows 10 and reg.exe want them). The README's @VERSION@
# becomes the program's version.
# Usage: package-texts.sh FOLDER VERSION
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
FOLDER=$1 VERSION=$2
mkdir -p "$FOLDER"
sed 's/$/\r/' "$ROOT/packaging/settings-example.reg" >"$FOLDER/settings-example.reg"
{ printf '\xef\xbb\xbf'; sed -e "s/@VERSION@/$VERSION/g" -e 's/$/\r/' "$ROOT/packaging/README.txt"; } \
    >"$FOLDER/README.txt"
