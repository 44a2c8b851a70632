#!/usr/bin/env bash
# End-to-end harness: runs the real program under its own Xvfb, in a start
# directory made from a fixture, and gives the test its log, real key
# presses and screenshots. Source it, then call the e2e_* functions.
#
#   source harness.sh "$1"         # $1: path of the olvanti binary
#   e2e_setup fixture_dir          # fresh start directory from the fixture
#   e2e_start                      # Xvfb + program; waits for its window
#   e2e_wait_log "text" [secs]     # until the log holds the text
#   e2e_key Down                   # hold a key $E2E_HOLD s, wait $E2E_GAP s
#   e2e_shot name                  # screenshot -> $E2E_DIR/name.png
#   e2e_shot_settled name [secs]   # screenshot once two in a row agree
#   e2e_pixel name x y             # "r,g,b" of a screenshot pixel
#   e2e_wait_exit [secs]           # until it exits; code in $E2E_EXIT_CODE
#   e2e_stop                       # program and Xvfb gone
#
# The start directory is $E2E_START; OLVANTI_DRIVE_ROOT points at
# $E2E_DRIVE, so files the program writes "at the root of the drive" stay
# inside the test's own folder.
#
# On a busy machine any step may stall for seconds: every wait here has a
# bound (E2E_X_SECS for one X request) and names what it waited for when
# it gives up. Key holds are short and gaps long next to a fixture's repeat
# delay; a fixture that counts moves sets a long delay so that no stall can
# turn one press into two.
set -euo pipefail

E2E_BIN=$(readlink -f "$1")
E2E_DIR=$(mktemp -d "${TMPDIR:-/tmp}/olvanti-e2e.XXXXXX")
E2E_START="$E2E_DIR/start"
E2E_DRIVE="$E2E_DIR/drive"
E2E_SCREEN=${E2E_SCREEN:-640x480x24}
E2E_XVFB_PID=""
E2E_PID=""
E2E_WID=""
E2E_FAILED=0
E2E_X_SECS=${E2E_X_SECS:-10}
export OLVANTI_DRIVE_ROOT="$E2E_DRIVE"
mkdir -p "$E2E_START" "$E2E_DRIVE/config"

e2e_fail() {
  echo "FAIL: $*" >&2
  E2E_FAILED=1
  if [ -f "$E2E_START/olvanti.log" ]; then
    echo "---- olvanti.log ----" >&2
    tail -n 60 "$E2E_START/olvanti.log" >&2
  fi
  exit 1
}

e2e_cleanup() {
  local rc=$?
  if [ -n "$E2E_PID" ] && kill -0 "$E2E_PID" 2>/dev/null; then
    kill "$E2E_PID" 2>/dev/null || true
    wait "$E2E_PID" 2>/dev/null || true
  fi
  if [ -n "$E2E_XVFB_PID" ]; then
    kill "$E2E_XVFB_PID" 2>/dev/null || true
    wait "$E2E_XVFB_PID" 2>/dev/null || true
  fi
  if [ "$rc" -eq 0 ] && [ "$E2E_FAILED" -eq 0 ] && [ -z "${E2E_KEEP:-}" ]; then
    rm -rf "$E2E_DIR"
  else
    echo "e2e files kept in $E2E_DIR" >&2
  fi
}
trap e2e_cleanup EXIT

e2e_setup() {
  if [ -n "${1:-}" ]; then
    cp -R "$1"/. "$E2E_START"/
  fi
}

# Xvfb tells its display number through -displayfd, so parallel tests
# never race for the same one.
e2e_start_x() {
  local dfile="$E2E_DIR/display"
  : > "$dfile"
  Xvfb -displayfd 5 -screen 0 "$E2E_SCREEN" -nolisten tcp 5>"$dfile" \
    >"$E2E_DIR/xvfb.out" 2>&1 &
  E2E_XVFB_PID=$!
  local deadline=$((SECONDS + 20))
  while [ $SECONDS -le $deadline ]; do
    if [ -s "$dfile" ]; then
      export DISPLAY=":$(head -n1 "$dfile" | tr -d '[:space:]')"
      return 0
    fi
    kill -0 "$E2E_XVFB_PID" 2>/dev/null || e2e_fail "Xvfb ended at start: $(tail -n3 "$E2E_DIR/xvfb.out")"
    sleep 0.05
  done
  e2e_fail "timed out after 20 s waiting for Xvfb to report its display number"
}

# One X client call with a bound: xdotool's --sync waits can last for ever
# when the event they wait for is never reported.
e2e_x() {
  timeout "$E2E_X_SECS" "$@"
}

e2e_start() {
  [ -n "$E2E_XVFB_PID" ] || e2e_start_x
  (cd "$E2E_START" && exec "$E2E_BIN" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr") &
  E2E_PID=$!
  e2e_wait_log "Entering rendering loop" 20
  e2e_find_window
}

e2e_find_window() {
  local deadline=$((SECONDS + 20))
  while [ $SECONDS -le $deadline ]; do
    E2E_WID=$(e2e_x xdotool search --onlyvisible --pid "$E2E_PID" 2>/dev/null | head -n1 || true)
    [ -n "$E2E_WID" ] || E2E_WID=$(e2e_x xdotool search --onlyvisible --name '.*' 2>/dev/null | head -n1 || true)
    if [ -n "$E2E_WID" ]; then
      e2e_focus
      return 0
    fi
    sleep 0.05
  done
  e2e_fail "timed out after 20 s waiting for the program's window to be visible"
}

# Keys go to the window under focus. A focus that is never confirmed is
# not fatal: the key itself is sent to the window.
e2e_focus() {
  e2e_x xdotool windowfocus --sync "$E2E_WID" 2>/dev/null || true
}

e2e_log() {
  cat "$E2E_START/olvanti.log" 2>/dev/null || true
}

# Waits until the log holds a line containing the text.
e2e_wait_log() {
  local text=$1 secs=${2:-20}
  local deadline=$((SECONDS + secs))
  while [ $SECONDS -le $deadline ]; do
    if grep -qF -- "$text" "$E2E_START/olvanti.log" 2>/dev/null; then
      return 0
    fi
    if [ -n "$E2E_PID" ] && ! kill -0 "$E2E_PID" 2>/dev/null; then
      grep -qF -- "$text" "$E2E_START/olvanti.log" 2>/dev/null && return 0
      e2e_fail "program ended before the log held: $text"
    fi
    sleep 0.05
  done
  e2e_fail "timed out after $secs s waiting for the log line: $text"
}

# Counts the log lines containing the text.
e2e_log_count() {
  grep -cF -- "$1" "$E2E_START/olvanti.log" 2>/dev/null || true
}

# Asserts that lines containing each text appear in this order.
e2e_assert_log_order() {
  local from=1 text n
  for text in "$@"; do
    n=$(tail -n +"$from" "$E2E_START/olvanti.log" | grep -nF -m1 -- "$text" | cut -d: -f1 || true)
    [ -n "$n" ] || e2e_fail "log line missing or out of order: $text"
    from=$((from + n))
  done
}

# Presses a key and leaves the program time to act on it. The key is
# latched when it goes down, so a short hold is seen however late the next
# frame comes, and no stall can stretch it past twice a repeat delay.
e2e_key() {
  e2e_focus
  e2e_x xdotool keydown "$1" || e2e_fail "xdotool could not press $1 within $E2E_X_SECS s"
  sleep "${E2E_HOLD:-0.05}"
  e2e_x xdotool keyup "$1" || e2e_fail "xdotool could not release $1 within $E2E_X_SECS s"
  sleep "${E2E_GAP:-0.6}"
}

e2e_shot() {
  e2e_x xwd -root -silent >"$E2E_DIR/$1.xwd" || e2e_fail "no screenshot '$1' within $E2E_X_SECS s"
  /usr/bin/convert "xwd:$E2E_DIR/$1.xwd" "$E2E_DIR/$1.png"
  rm -f "$E2E_DIR/$1.xwd"
}

# A screenshot taken once the screen has stopped changing: two in a row
# the same. A frame the program has not yet drawn on a busy machine would
# show a picture between two states.
e2e_shot_settled() {
  local name=$1 secs=${2:-20} deadline last=""
  deadline=$((SECONDS + secs))
  while :; do
    e2e_shot "$name"
    local sum
    sum=$(/usr/bin/convert "$E2E_DIR/$name.png" -depth 8 rgb:- | md5sum)
    [ "$sum" != "$last" ] || return 0
    [ $SECONDS -le $deadline ] || e2e_fail "timed out after $secs s waiting for the screen to settle ($name)"
    last=$sum
    sleep 0.1
  done
}

# Prints "r,g,b" (0-255) of a pixel of a screenshot.
e2e_pixel() {
  /usr/bin/convert "$E2E_DIR/$1.png" -format '%[fx:int(255*p{'"$2,$3"'}.r)],%[fx:int(255*p{'"$2,$3"'}.g)],%[fx:int(255*p{'"$2,$3"'}.b)]' info:
}

# Waits for the program to end by itself; its exit code lands in
# E2E_EXIT_CODE. (Not to be called in $(...): a subshell cannot wait for
# the program, which is the parent shell's child.)
E2E_EXIT_CODE=""
e2e_wait_exit() {
  local secs=${1:-20} deadline
  deadline=$((SECONDS + secs))
  while kill -0 "$E2E_PID" 2>/dev/null; do
    [ $SECONDS -le $deadline ] || e2e_fail "timed out after $secs s waiting for the program to exit"
    sleep 0.05
  done
  E2E_EXIT_CODE=0
  wait "$E2E_PID" || E2E_EXIT_CODE=$?
  E2E_PID=""
}

e2e_stop() {
  if [ -n "$E2E_PID" ]; then
    kill "$E2E_PID" 2>/dev/null || true
    wait "$E2E_PID" 2>/dev/null || true
    E2E_PID=""
  fi
}
