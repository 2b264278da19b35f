#!/bin/sh
# Screenshots of the terminal display from tmux captures (80x25).
# usage: make_shots.sh [BUILD_DIR [SOURCE_DIR [OUT_DIR]]]  (run from the source folder)
B=$(realpath "${1:-build}")
S=$(realpath "${2:-.}")
OUT=$(realpath "${3:-docs/terminal}")
W=$(mktemp -d /tmp/termshots.XXXXXX)
N=0
t() { tmux -S $W/sock.$N -f /dev/null "$@"; }
waitfor() { i=0; while ! t capture-pane -p -t s 2>/dev/null | grep -q -- "$1"; do i=$((i+1)); [ $i -gt 100 ] && { echo "no $1"; return 1; }; sleep 0.2; done; sleep ${2:-1}; }
shot() { t capture-pane -p -e -N -t s > $W/$1.txt; python3 $S/tools/termshot/termshot.py $W/$1.txt $OUT/$1.png; echo "shot $1"; }
start() {  # folder colours program settings
  t kill-server 2>/dev/null
  N=$((N + 1))
  t new-session -d -x 80 -y 25 -s s "cd '$1' && exec env -u DISPLAY -u WAYLAND_DISPLAY -u COLORTERM VPC_DISPLAY=terminal $2 $4 $3"
}
ormu() {  # name colours
  mkdir -p $W/cfg
  start "$W/$1" "$2" $B/ormu "XDG_CONFIG_HOME=$W/cfg VPC_DRIVES=C=$W/$1 VPC_SOUND=silent"
}
one() { mkdir -p $W/$1; cp "$S/data/demo/$2" $W/$1/; }
mkdir -p $W/pack; cp -r $S/data/demo/* $W/pack/
one harbour HARBOUR.ANS; one bin SCREEN.BIN; mkdir -p $W/rip; cp $S/data/demo/rip/* $W/rip/; one mod DEMO.MOD; one spin SPIN.ANS

ormu pack COLORTERM=truecolor; waitfor Scrollback 2; shot browser
t send-keys -t s F1; waitfor "Notes from the Programmer" 3; shot help
ormu harbour COLORTERM=truecolor; waitfor Scrollback; t send-keys -t s End; sleep 0.3; t send-keys -t s Enter; sleep 8; shot ansi-view
ormu harbour TERM=tmux-256color; waitfor Scrollback; t send-keys -t s End; sleep 0.3; t send-keys -t s Enter; sleep 8; shot ansi-view-256
ormu harbour TERM=screen; waitfor Scrollback; t send-keys -t s End; sleep 0.3; t send-keys -t s Enter; sleep 8; shot ansi-view-16
ormu bin COLORTERM=truecolor; waitfor Scrollback; t send-keys -t s End; sleep 0.3; t send-keys -t s Enter; sleep 2
t capture-pane -p -t s | grep -q "Width" && { t send-keys -t s 8 0 Enter; }; sleep 4; shot bin-view
ormu rip COLORTERM=truecolor; waitfor Scrollback; t send-keys -t s End; sleep 0.3; t send-keys -t s Enter; sleep 8; shot rip-view
ormu mod COLORTERM=truecolor; waitfor Scrollback; t send-keys -t s End; sleep 0.3; t send-keys -t s Enter; sleep 5; shot player
t send-keys -t s PgDn; sleep 3; shot player-notes
mkdir -p $W/kwz; cp $B/thrash.dat $W/kwz/
start $W/kwz COLORTERM=truecolor $B/kwazapp VPC_SOUND=silent; waitfor ..pause.. 1; shot kwazapp-title
t send-keys -t s Enter; waitfor location 1.5; t send-keys -t s a b c; sleep 0.3; t send-keys -t s Enter; sleep 1.5; shot kwazapp-form
t kill-server 2>/dev/null
rm -rf $W
