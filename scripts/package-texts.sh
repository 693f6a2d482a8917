#!/usr/bin/env bash
# Writes the user's texts as Windows expects them into a folder: README.txt as UTF-8 with a byte
# order mark (so that every Notepad reads its Chinese as UTF-8) and settings-example.reg, both
# with CR LF line ends (Notepad before Windows 10 and reg.exe want them).
# Usage: package-texts.sh FOLDER
set -eu
ROOT=$(cd "$(dirname "$0")/.." && pwd)
mkdir -p "$1"
sed 's/$/\r/' "$ROOT/packaging/settings-example.reg" >"$1/settings-example.reg"
{ printf '\xef\xbb\xbf'; sed 's/$/\r/' "$ROOT/packaging/README.txt"; } >"$1/README.txt"
