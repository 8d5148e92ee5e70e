# Sourced by the packaging checks: expected_files LIST RSYS_NAMES prints the sorted list of the
# files an install under /usr holds: LIST without its comments, and every data file the build
# makes under usr/share/games/runeward/rsys/.
expected_files() {
    {
        grep -v '^#' "$1" | grep -v '^$'
        sed '/^$/d; s|^|usr/share/games/runeward/rsys/|' "$2"
    } | LC_ALL=C sort
}
