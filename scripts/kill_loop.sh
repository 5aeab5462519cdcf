#!/bin/bash
# kill_loop.sh [-n COUNT] [-k MAX_MS] APP_BUILD_DIR
# Changes the luminaire library again and again with lumivia-tools (adding code 1500 when it is
# absent, deleting it when present) and kills each change with SIGKILL after a random moment
# of up to MAX_MS milliseconds. After every kill the library must be the one before the change
# or the one after it: it lists, every listed code extracts, the extracts are the luminaires'
# own, and the next change goes ahead (a killed change's lock does not hold it up).
# Works on a copy of APP_BUILD_DIR's program and library in a scratch folder.
set -euo pipefail

count=400
most_ms=80
while getopts "n:k:" opt; do
    case $opt in
    n) count=$OPTARG ;;
    k) most_ms=$OPTARG ;;
    *) echo "usage: $0 [-n COUNT] [-k MAX_MS] APP_BUILD_DIR" >&2; exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -eq 1 ] || { echo "usage: $0 [-n COUNT] [-k MAX_MS] APP_BUILD_DIR" >&2; exit 2; }
source_dir=$(cd "$1" && pwd)

work=$(mktemp -d "${TMPDIR:-/tmp}/lumivia-kill-loop-XXXXXX")
trap 'rm -rf "$work"' EXIT
app=$work/app
mkdir "$app"
cp "$source_dir/lumivia-tools" "$source_dir/Lum3.cie" "$app/"
cp "$source_dir/SLINDEX.DA_" "$app/SLINDEX.DAT"
cp "$source_dir/SLPHOTOM.DA_" "$app/SLPHOTOM.DAT"
tools() { "$app/lumivia-tools" "$@" --app-folder "$app"; }
fail() {
    echo "kill_loop: $*" >&2
    cp -r "$app" "${TMPDIR:-/tmp}/lumivia-kill-loop-failed" 2>/dev/null || true
    echo "kill_loop: the library is kept in ${TMPDIR:-/tmp}/lumivia-kill-loop-failed" >&2
    exit 1
}

# The luminaires' own intensities, from clean changes.
tools library-list >"$work/without.txt"
tools library-add 1500 "$app/Lum3.cie" --description "KILL LOOP" --lamp "LED" >/dev/null
tools library-list >"$work/with.txt"
mkdir "$work/own"
for code in $(awk '{print $1}' "$work/with.txt"); do
    tools library-extract "$code" "$work/own/$code.cie" >/dev/null
done
tools library-delete 1500 >/dev/null
cmp -s "$work/without.txt" <(tools library-list) || fail "a clean delete did not restore the list"

present=0
kills=0
for ((i = 1; i <= count; i++)); do
    if [ $present -eq 1 ]; then
        args=(library-delete 1500)
    else
        args=(library-add 1500 "$app/Lum3.cie" --description "KILL LOOP" --lamp "LED")
    fi
    "$app/lumivia-tools" "${args[@]}" --app-folder "$app" >/dev/null 2>&1 &
    pid=$!
    sleep "$(printf '0.%03d' $((RANDOM % (most_ms + 1))))"
    if kill -9 "$pid" 2>/dev/null; then kills=$((kills + 1)); fi
    wait "$pid" 2>/dev/null || true

    tools library-list >"$work/now.txt" 2>"$work/err.txt" || fail "change $i (${args[0]}): the library does not list: $(cat "$work/err.txt")"
    if cmp -s "$work/now.txt" "$work/with.txt"; then
        present=1
    elif cmp -s "$work/now.txt" "$work/without.txt"; then
        present=0
    else
        fail "change $i (${args[0]}): the list is neither the old nor the new one: $(cat "$work/now.txt")"
    fi
    for code in $(awk '{print $1}' "$work/now.txt"); do
        rm -f "$work/x.cie"
        tools library-extract "$code" "$work/x.cie" >/dev/null 2>"$work/err.txt" ||
            fail "change $i (${args[0]}): code $code does not extract: $(cat "$work/err.txt")"
        cmp -s "$work/x.cie" "$work/own/$code.cie" || fail "change $i (${args[0]}): code $code extracts another table"
    done
done
echo "kill_loop: $count changes, $kills killed while running; the library was the old or the new one every time"
