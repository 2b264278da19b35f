#!/bin/sh
# `cmake --install` into a fresh prefix, then the file manager's part: the
# installed thumbnailer entry's Exec line, with %s %i %o filled in as a
# thumbnailer would, makes a PNG of the asked width from an art file.
set -e
build="$1"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
cmake --install "$build" --prefix "$prefix" > /dev/null
for f in bin/ormu bin/kwazapp bin/ormu-render share/man/man1/ormu-render.1 \
         share/thumbnailers/ormu-render.thumbnailer share/mime/packages/ormu-art.xml; do
  [ -f "$prefix/$f" ] || { echo "FAIL: $f not installed"; exit 1; }
done
printf '\033[1;33;44mthumb\033[0m\r\n' > "$prefix/art with spaces.ans"
exec_line=$(sed -n 's/^Exec=//p' "$prefix/share/thumbnailers/ormu-render.thumbnailer")
set -- $exec_line
program="$prefix/bin/$1"; shift
args=""
for word in "$@"; do
  case "$word" in
    %s) set -- "$@" 128 ;;
    %i) set -- "$@" "$prefix/art with spaces.ans" ;;
    %o) set -- "$@" "$prefix/thumb.png" ;;
    *) set -- "$@" "$word" ;;
  esac
  shift
done
"$program" "$@"
width=$(od -An -tu1 -j16 -N4 "$prefix/thumb.png" | awk '{print $1*16777216 + $2*65536 + $3*256 + $4}')
[ "$width" = 128 ] || { echo "FAIL: thumbnail is $width wide, not 128"; exit 1; }
echo "install and thumbnailer: pass"
