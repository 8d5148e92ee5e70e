# Shared by the comparison scripts in bench/: builds runeward-tool (optimised, without SDL) from
# this tree or from a git revision checked out in a temporary worktree.
# Source it; it sets REPO to the top of the repository.

REPO=$(git -C "$(dirname "${BASH_SOURCE[0]}")" rev-parse --show-toplevel) || exit 1

# build_tool SOURCE_DIR BUILD_DIR: configures and builds runeward-tool and rsys/ in BUILD_DIR.
build_tool() {
    cmake -S "$1" -B "$2" -DCMAKE_BUILD_TYPE=Release -DRUNEWARD_TESTS=OFF -DRUNEWARD_SDL=OFF \
        >"$2.log" 2>&1 &&
        cmake --build "$2" -j "${JOBS:-2}" --target runeward-tool rsys >>"$2.log" 2>&1 ||
        { echo "build failed, see $2.log" >&2; return 1; }
}

# build_revision REV: builds REV once into build/rev-SHA (kept for later runs) and prints the
# folder of its programs.
build_revision() {
    local sha out tree status
    # A short name: revisions from before saves took long paths whole cannot build their
    # tutorial positions in a folder whose path passes 79 characters.
    sha=$(git -C "$REPO" rev-parse --verify --quiet --short=12 "$1^{commit}") ||
        { echo "no such revision: $1" >&2; return 1; }
    out=$REPO/build/rev-$sha
    if [ ! -x "$out/bin/runeward-tool" ] || [ ! -f "$out/bin/rsys/skrstrat.cod" ]; then
        mkdir -p "$REPO/build"
        tree=$(mktemp -d) || return 1
        git -C "$REPO" worktree add --detach "$tree" "$sha" >/dev/null 2>&1 ||
            { echo "cannot check out $1" >&2; rmdir "$tree"; return 1; }
        build_tool "$tree" "$out"
        status=$?
        git -C "$REPO" worktree remove --force "$tree"
        [ $status -eq 0 ] || return 1
    fi
    echo "$out/bin"
}

# build_current: builds this working tree into build/compare and prints the folder of its
# programs.
build_current() {
    build_tool "$REPO" "$REPO/build/compare" && echo "$REPO/build/compare/bin"
}

# build_pair REV: builds REV and this working tree; old and new are then the folders of their
# programs.
build_pair() {
    old=$(build_revision "$1") && new=$(build_current)
}
