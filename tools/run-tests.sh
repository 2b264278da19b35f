#!/bin/sh
# Runs one build's tests and prints only what a reader needs: the output of
# any test that failed, then ctest's summary. The whole log stays in
# BUILD/Testing/last-run.log.
build="$1"; shift
log="$build/Testing/last-run.log"
mkdir -p "$build/Testing"
if ctest --test-dir "$build" --output-on-failure -j"$(nproc)" "$@" > "$log" 2>&1; then
  rc=0
else
  rc=$?
fi
# Failed tests' output: everything between a failing test's result line and
# the next test's line, as --output-on-failure printed it.
awk '/Test +#[0-9]+: .*\*\*\*(Failed|Timeout|Exception|Not Run)/ {show=1; print; next}
     /^ *Start +[0-9]+:/ || /Test +#[0-9]+: / || /tests passed|tests failed/ {show=0}
     show' "$log"
sed -n '/tests passed\|tests failed/,$p' "$log"
[ $rc -ne 0 ] && echo "(whole log: $log)"
exit $rc
