#!/usr/bin/env bash
# Packs the built program for users: BUILD_DIR/dist/Corvessa-<version>.zip with Corvessa.exe, the
# example settings and the user README, as Windows expects its texts; lists it beside the
# installer, which the build makes (target Setup).
# Usage: dist.sh BUILD_DIR
set -eu
BUILD=$(cd "$1" && pwd)
ROOT=$(cd "$(dirname "$0")/.." && pwd)

# The version is the project's own, from CMake's project() line.
version=$(sed -n 's/^project(Corvessa VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
[ -n "$version" ] || { echo "dist: no project version in CMakeLists.txt" >&2; exit 1; }
[ -f "$BUILD/Corvessa.exe" ] || { echo "dist: $BUILD/Corvessa.exe is not built" >&2; exit 1; }

name=Corvessa-$version
stage=$BUILD/dist/$name
zipFile=$BUILD/dist/$name.zip
rm -rf "$stage" "$zipFile"
mkdir -p "$stage"

cp "$BUILD/Corvessa.exe" "$stage/"
"$ROOT/scripts/package-texts.sh" "$stage"
touch -r "$BUILD/Corvessa.exe" "$stage"/*

(cd "$BUILD/dist" && zip -q -X -r "$name.zip" "$name")
rm -rf "$stage"
setupFile=$BUILD/dist/$name-setup.exe
[ -f "$setupFile" ] || { echo "dist: $setupFile is not built" >&2; exit 1; }
echo "$setupFile"
echo "$zipFile"
unzip -l "$zipFile" | sed -n '4,$p' | head -n -2
