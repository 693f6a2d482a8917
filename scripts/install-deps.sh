#!/usr/bin/env bash
# Installs, from Debian's packages, whatever the build, the tests and the run need and is missing.
set -eu

packages=(cmake make python3 g++-mingw-w64-i686 googletest wine wine64 wine32:i386 xvfb xauth
          fonts-wqy-microhei fonts-wine imagemagick locales zip nsis osslsigncode openssl)

missing=()
for package in "${packages[@]}"; do
    status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
    [ "$status" = "install ok installed" ] || missing+=("$package")
done

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

if [ ${#missing[@]} -gt 0 ]; then
    echo "installing: ${missing[*]}"
    if ! dpkg --print-foreign-architectures | grep -qx i386; then
        as_root dpkg --add-architecture i386
    fi
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Wine's code page 936 comes from LC_ALL=zh_CN.UTF-8; the shells that set it want the locale too.
if ! locale -a 2>/dev/null | grep -qi '^zh_CN\.utf8$'; then
    as_root localedef -i zh_CN -f UTF-8 zh_CN.UTF-8
fi
