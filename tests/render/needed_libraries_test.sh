#!/bin/sh
# ormu-render starts with the C library alone (its loader and maths too): the
# music, capture and terminal-picture libraries of the virtual PC are
# loaded when first used, which a render never does. A program that links
# one of them again pays its loading on every picture.
#   needed_libraries_test.sh PROGRAM
needed=$(readelf -d "$1" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | sort | tr '\n' ' ')
for library in $needed; do
  case "$library" in
    libc.so.*|libm.so.*|ld-linux*) ;;
    libasan.so.*|libubsan.so.*) ;;  # the sanitizer build's runtime
    *) echo "ormu-render needs $library at start (all: $needed)"; exit 1 ;;
  esac
done
[ -n "$needed" ] || { echo "no libraries read from $1"; exit 1; }
