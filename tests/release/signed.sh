#!/usr/bin/env bash
# Signs a release with a throw-away code-signing certificate and checks that Corvessa.exe, the
# setup and the uninstaller it embeds are signed by it; that a second signed build, later and
# in another time zone, gives the same bytes; and that an unsigned rebuild with the release's
# signatures attached does too. Leaves the release and the certificate in WORK_DIR/release for
# the install test (signed-install.sh).
# Usage: signed.sh SOURCE_TREE WORK_DIR
set -eu
SOURCE=$1 WORK=$2
. "$(dirname "$0")/release-build.sh"
take_snapshot "$SOURCE"
rm -rf "$WORK"
tree=$WORK/Corvessa
release=$WORK/release
mkdir -p "$release"

# throwaway_certificate NAME DIR: a self-signed certificate for code signing and its key.
throwaway_certificate() {
    mkdir -p "$2"
    openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=$1" \
        -addext "basicConstraints=critical,CA:FALSE" -addext "keyUsage=critical,digitalSignature" \
        -addext "extendedKeyUsage=codeSigning" \
        -keyout "$2/key.pem" -out "$2/cert.pem" >"$2/openssl.log" 2>&1 \
        || { cat "$2/openssl.log" >&2; fail "openssl could not make a certificate"; }
}
throwaway_certificate "Corvessa release test" "$release"
throwaway_certificate "Someone else" "$WORK/other"

# signed_by CERT FILE: whether osslsigncode finds FILE signed by the certificate.
signed_by() {
    osslsigncode verify -CAfile "$1" -in "$2" >"$WORK/verify.log" 2>&1
}

# program_of ZIP DIR: the zip's Corvessa.exe, unpacked into DIR.
program_of() {
    rm -rf "$2"
    unzip -q "$1" -d "$2"
    echo "$2"/*/Corvessa.exe
}

clone_snapshot "$tree"
configure_tree "$tree"
(export TZ=UTC; make_dist "$tree" SIGN_CERT="$release/cert.pem" SIGN_KEY="$release/key.pem")
dist=$tree/build/dist
name=$(basename "$dist"/*-setup.exe -setup.exe)
cp -r "$dist"/. "$release/"
(cd "$release" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check after signing"

program=$(program_of "$release/$name.zip" "$WORK/unzipped")
for file in "$program" "$release/$name-setup.exe"; do
    signed_by "$release/cert.pem" "$file" || { cat "$WORK/verify.log" >&2; fail "$file is not signed by the test certificate"; }
    ! signed_by "$WORK/other/cert.pem" "$file" || fail "$file checks against a certificate that did not sign it"
done
echo "signed by the test certificate: Corvessa.exe of the zip, the setup"
# The uninstaller is embedded in the setup: the install test checks the one it writes.
for name_ in Corvessa.exe uninstall.exe setup.exe; do
    [ -s "$release/signatures/$name_.sig" ] || fail "the release keeps no signature of $name_"
done

sleep 2   # a second build at another time: no clock may reach the signed bytes
(export TZ=CST-8; make_dist "$tree" SIGN_CERT="$release/cert.pem" SIGN_KEY="$release/key.pem")
differ=0
for file in "$name-setup.exe" "$name.zip" SHA256SUMS; do
    same_bytes "second signed build: $file" "$release/$file" "$dist/$file" || differ=1
done

# What anyone can do without the key: rebuild unsigned, attach the release's signatures.
make_dist "$tree" SIGNATURES="$release/signatures"
for file in "$name-setup.exe" "$name.zip" SHA256SUMS; do
    same_bytes "unsigned rebuild with the release's signatures: $file" "$release/$file" "$dist/$file" || differ=1
done
[ $differ = 0 ] || fail "signed builds of $SNAPSHOT differ"
echo "PASSED: the signed release of $SNAPSHOT is signed by its certificate and the same bytes each time"
