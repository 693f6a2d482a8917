#!/usr/bin/env bash
# Builds the packages twice from one commit and finds them byte-identical: once in a git clone
# (SOURCE_DATE_EPOCH from its last commit), once in a tree of the same files without git history
# (SOURCE_DATE_EPOCH given), at other paths, in other time zones, locales and umasks, later.
# Usage: reproducible.sh SOURCE_TREE WORK_DIR
set -eu
SOURCE=$1 WORK=$2
. "$(dirname "$0")/release-build.sh"
take_snapshot "$SOURCE"
rm -rf "$WORK"
first=$WORK/a/Corvessa
second=$WORK/second-build/from-an-archive/corvessa-source

clone_snapshot "$first"
(umask 022; export TZ=UTC LC_ALL=C.UTF-8; unset SOURCE_DATE_EPOCH
 configure_tree "$first" && make_dist "$first")

export_snapshot "$second"
(umask 077; export TZ=CST-8 LC_ALL=zh_CN.UTF-8 SOURCE_DATE_EPOCH=$SNAPSHOT_TIME
 configure_tree "$second" && make_dist "$second")

setup=$(cd "$first/build/dist" && echo *-setup.exe)
name=${setup%-setup.exe}
differ=0
for file in Corvessa.exe "dist/$setup" "dist/$name.zip" dist/SHA256SUMS; do
    same_bytes "$file" "$first/build/$file" "$second/build/$file" || differ=1
done
[ $differ = 0 ] || fail "the two builds of $SNAPSHOT differ"

(cd "$first/build/dist" && sha256sum -c SHA256SUMS) || fail "SHA256SUMS does not check"
grep -qx "SOURCE_DATE_EPOCH: $SNAPSHOT_TIME .*" "$first/build/dist/BUILDINFO.txt" \
    || fail "the clone's SOURCE_DATE_EPOCH is not its last commit's time ($SNAPSHOT_TIME)"
grep -qx "commit: $SNAPSHOT" "$first/build/dist/BUILDINFO.txt" || fail "BUILDINFO.txt names another commit"
rm -rf "$WORK"
echo "PASSED: the packages of $SNAPSHOT are the same bytes in both builds"
