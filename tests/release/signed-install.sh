#!/usr/bin/env bash
# Installs the signed release of signed.sh silently in the test prefix, checks that the
# uninstaller it wrote and the program are signed by the release's certificate (the program the
# same file as in the zip), then uninstalls and leaves the prefix as it found it.
# Usage: signed-install.sh WORK_DIR STATE_DIR
set -eu
WORK=$1 STATE=$2
. "$(dirname "$0")/release-build.sh"
release=$WORK/release
[ -f "$STATE/env.sh" ] || fail "no test environment in $STATE: run the tests through ctest"
. "$STATE/env.sh"
setup=$(echo "$release"/*-setup.exe)
[ -f "$setup" ] || fail "no signed release in $release: run release.signed first"

installDir="$WINEPREFIX/drive_c/Program Files (x86)/Corvessa"
shortcut="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/CorvessaSSH连接器.lnk"
uninstallKey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvessa'
settingsKey='HKLM\SOFTWARE\Corvessa'

key_exists() {
    wine reg query "$1" /reg:32 >/dev/null 2>&1
}

[ ! -e "$installDir" ] && ! key_exists "$uninstallKey" \
    || fail "Corvessa is already installed in the test prefix: another test left it"
settingsBefore=0
key_exists "$settingsKey" && settingsBefore=1

# remove_installation: whatever this install left, also when a check failed half-way.
remove_installation() {
    rm -rf "$installDir" "$shortcut"
    wine reg delete "$uninstallKey" /reg:32 /f >/dev/null 2>&1 || true
    if [ $settingsBefore = 0 ]; then
        wine reg delete "$settingsKey" /reg:32 /f >/dev/null 2>&1 || true
    fi
}
trap remove_installation EXIT

wine "$setup" /S >/dev/null 2>&1 || fail "the signed setup did not install (exit code $?)"
for file in uninstall.exe Corvessa.exe; do
    osslsigncode verify -CAfile "$release/cert.pem" -in "$installDir/$file" >"$WORK/verify.log" 2>&1 \
        || { cat "$WORK/verify.log" >&2; fail "the installed $file is not signed by the release's certificate"; }
done
echo "signed by the test certificate: the installed uninstall.exe and Corvessa.exe"
rm -rf "$WORK/zip" && unzip -q "$release"/*.zip -d "$WORK/zip"
same_bytes "the installed Corvessa.exe and the zip's" "$installDir/Corvessa.exe" "$WORK"/zip/*/Corvessa.exe \
    || fail "the setup and the zip hold different programs"

# The uninstaller waits until it has done its work and ends with its exit code.
wine "$installDir/uninstall.exe" /S >/dev/null 2>&1 || fail "the signed uninstaller failed (exit code $?)"
[ ! -e "$installDir" ] && ! key_exists "$uninstallKey" \
    || fail "the signed uninstaller did not remove the installation"
echo "PASSED: the signed setup installs a signed uninstaller, which uninstalls"
