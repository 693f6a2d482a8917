# Shell functions of the release tests, sourced by them: trees of the source to build from, and
# `make dist` in such a tree. Each builds only what the packages need.

# fail MESSAGE: the test fails with a reason.
fail() {
    echo "FAILED: $*" >&2
    exit 1
}

# take_snapshot SOURCE_TREE: SNAPSHOT becomes a commit of what the tree's tracked files hold
# now, uncommitted changes included (untracked files are not in it: git add them), or its HEAD
# when there are none. It is made with an index of its own, so the tree's index, branches and
# files stay as they are, and two tests may take theirs at once.
take_snapshot() {
    local source=$1 index tree
    [ "$(git -C "$source" rev-parse --show-toplevel 2>/dev/null)" = "$(cd "$source" && pwd -P)" ] \
        || fail "$source is no git work tree: the release tests build clones of its commit," \
                "so they cannot run from a source archive"
    SOURCE_TREE=$source
    index=$(mktemp)
    cp "$(git -C "$source" rev-parse --absolute-git-dir)/index" "$index"
    tree=$(GIT_INDEX_FILE=$index git -C "$source" add -u && GIT_INDEX_FILE=$index git -C "$source" write-tree) \
        || fail "git could not record the tracked files of $source"
    rm -f "$index"
    SNAPSHOT=$(git -C "$source" rev-parse HEAD)
    if [ "$tree" != "$(git -C "$source" rev-parse "HEAD^{tree}")" ]; then
        SNAPSHOT=$(GIT_AUTHOR_NAME=release-test GIT_AUTHOR_EMAIL=release-test@localhost \
                   GIT_COMMITTER_NAME=release-test GIT_COMMITTER_EMAIL=release-test@localhost \
                   git -C "$source" commit-tree "$tree" -p HEAD -m "uncommitted changes") \
            || fail "git could not make a commit of the uncommitted changes"
    fi
    SNAPSHOT_TIME=$(git -C "$source" log -1 --format=%ct "$SNAPSHOT")
}

# clone_snapshot DIR: a git clone of the snapshot, checked out in DIR.
clone_snapshot() {
    rm -rf "$1"
    mkdir -p "$(dirname "$1")"
    git clone -q --shared --no-checkout "$SOURCE_TREE" "$1"
    git -C "$1" -c advice.detachedHead=false checkout -q "$SNAPSHOT"
}

# export_snapshot DIR: the snapshot's files in DIR without git history, as a source archive.
export_snapshot() {
    rm -rf "$1"
    mkdir -p "$1"
    git -C "$SOURCE_TREE" archive "$SNAPSHOT" | tar -x -C "$1"
}

# configure_tree DIR: DIR/build configured as `make` does, without the tests and the benchmark.
configure_tree() {
    cmake -S "$1" -B "$1/build" -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake \
        -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DCORVESSA_BENCH=OFF >"$1/configure.log" 2>&1 \
        || { cat "$1/configure.log" >&2; fail "cmake could not configure $1"; }
}

# make_dist DIR [VARIABLE=VALUE...]: `make dist` in DIR, with the outer make's settings kept out.
make_dist() {
    local dir=$1
    shift
    env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -C "$dir" dist BUILD=build "$@" \
        >"$dir/dist.log" 2>&1 || { tail -n 30 "$dir/dist.log" >&2; fail "make dist failed in $dir"; }
}

# same_bytes NAME FILE_A FILE_B: whether the two files are identical; says so when they are not.
same_bytes() {
    if cmp -s "$2" "$3"; then
        echo "same bytes: $1"
    else
        echo "DIFFERENT: $1 ($2, $3)" >&2
        return 1
    fi
}
