#!/bin/sh
# Checks an installed file as its own checker sees it: the menu entry with desktop-file-validate,
# the AppStream file with appstreamcli (no network), the manual pages rendered by man with its
# warnings on (any warning fails).
# Usage: validate_files.sh desktop|metainfo|manual ROOT   (ROOT: the install under /usr)
set -u
check=$1 share=$2/usr/share
need() {
    command -v "$1" >/dev/null 2>&1 || { echo "FAILED: $1 is not installed (make deps installs it)"; exit 1; }
}
case $check in
    desktop)
        need desktop-file-validate
        desktop-file-validate "$share/applications/runeward.desktop" || exit 1
        ;;
    metainfo)
        need appstreamcli
        appstreamcli validate --no-net "$share"/metainfo/*.metainfo.xml || exit 1
        ;;
    manual)
        need man
        for page in "$share"/man/man6/*.6.gz; do
            warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
                man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
            [ -z "$warnings" ] || { echo "FAILED: $page:"; echo "$warnings"; exit 1; }
            echo "$(basename "$page") renders without warnings"
        done
        ;;
    *)
        echo "unknown check $check"
        exit 2
        ;;
esac
echo "$check: valid"
