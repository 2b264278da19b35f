#!/bin/sh
# Runs tools/install-deps.sh with a PATH of stand-ins only: dpkg-query says
# every package is missing, apt-get/sudo record how they were called, `id`
# says which user we are. Checks the calls for root, for a user with sudo,
# and the message for a user without sudo.
script="$1"
unset DEBIAN_FRONTEND
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# make_bin DIR UID WITH_SUDO: a folder of stand-ins for one case.
make_bin() {
  dir="$1"; mkdir -p "$dir"
  for tool in grep env cat; do ln -s "$(command -v $tool)" "$dir/$tool"; done
  printf '#!/bin/sh\nexit 1\n' > "$dir/dpkg-query"
  printf '#!/bin/sh\necho %s\n' "$2" > "$dir/id"
  printf '#!/bin/sh\necho "apt-get $* DEBIAN_FRONTEND=$DEBIAN_FRONTEND" >> "%s/calls"\n' "$dir" > "$dir/apt-get"
  if [ "$3" = yes ]; then
    printf '#!/bin/sh\necho "sudo $*" >> "%s/calls"\nexec "$@"\n' "$dir" > "$dir/sudo"
  fi
  chmod +x "$dir"/*
}

# Root: apt-get runs directly, update once, install once, non-interactive.
make_bin "$work/root" 0 no
PATH="$work/root" /bin/sh "$script" > "$work/root/out" 2>&1 || fail "root: exit code $?"
calls=$(cat "$work/root/calls" 2>/dev/null)
[ "$(grep -c '^apt-get update' "$work/root/calls" 2>/dev/null)" = 1 ] || fail "root: one apt-get update expected: $calls"
[ "$(grep -c '^apt-get install' "$work/root/calls" 2>/dev/null)" = 1 ] || fail "root: one apt-get install expected: $calls"
grep -q '^apt-get install .*-y .*libsdl2-dev.*DEBIAN_FRONTEND=noninteractive$' "$work/root/calls" 2>/dev/null \
  || fail "root: install not non-interactive or missing packages: $calls"
grep -q '^sudo' "$work/root/calls" 2>/dev/null && fail "root: sudo used"

# A user with sudo: both apt-get calls go through sudo.
make_bin "$work/user" 1000 yes
PATH="$work/user" /bin/sh "$script" > "$work/user/out" 2>&1 || fail "sudo user: exit code $?"
calls=$(cat "$work/user/calls" 2>/dev/null)
[ "$(grep -c '^sudo apt-get update' "$work/user/calls" 2>/dev/null)" = 1 ] || fail "sudo user: update not through sudo: $calls"
[ "$(grep -c '^sudo env DEBIAN_FRONTEND=noninteractive apt-get install' "$work/user/calls" 2>/dev/null)" = 1 ] \
  || fail "sudo user: install not through sudo: $calls"

# A user without sudo: nothing runs, the message names the packages and the command.
make_bin "$work/nosudo" 1000 no
if PATH="$work/nosudo" /bin/sh "$script" > "$work/nosudo/out" 2>&1; then fail "no sudo: exit code 0"; fi
[ -e "$work/nosudo/calls" ] && fail "no sudo: apt-get ran"
grep -q 'apt-get install -y.*libxmp-dev' "$work/nosudo/out" || fail "no sudo: message lacks the command: $(cat "$work/nosudo/out")"

# A failing install fails the step with apt's message.
make_bin "$work/broken" 0 no
printf '#!/bin/sh\n[ "$1" = update ] && exit 0\necho "E: Unable to locate package" >&2\nexit 100\n' > "$work/broken/apt-get"
if PATH="$work/broken" /bin/sh "$script" > "$work/broken/out" 2>&1; then fail "failed install: exit code 0"; fi
grep -q 'E: Unable to locate package' "$work/broken/out" || fail "failed install: apt's message lost"

[ $failures -eq 0 ] && echo "install-deps: all cases pass"
exit $failures
