#!/usr/bin/env bash
# One front end per start directory. A second start there says so on
# standard error and exits 1 before it opens or writes any file: the first
# one's log stays byte for byte and no file appears, with or without a
# display. Once the first has ended, a start works again, also when the
# first was killed while an emulator it started still runs: the emulator
# does not hold the lock.
source "$(dirname "$0")/../navigation/navsupport.sh" "$1"
NAV_FIXTURE="$OLVANTI_SOURCE_DIR/tests/navigation/data/e2e"

OP_CHILD=""
op_cleanup() {
  local rc=$?
  e2e_stop
  [ -z "$OP_CHILD" ] || kill "$OP_CHILD" 2>/dev/null || true
  (exit "$rc")
  e2e_cleanup
}
trap op_cleanup EXIT

# Every file of the start directory and the drive, with its size and time.
op_files() {
  (cd "$E2E_DIR" && find start drive -printf '%p %y %s %T@\n' | sort)
}

# op_refused case [env...]: a second start beside the running one says so,
# exits 1 and leaves the log and every file as they were.
op_refused() {
  local case=$1 rc=0
  shift
  cp "$E2E_START/olvanti.log" "$E2E_DIR/log.before"
  op_files >"$E2E_DIR/files.before"
  (cd "$E2E_START" && exec env "$@" timeout 20 "$E2E_BIN" >"$E2E_DIR/second.out" 2>"$E2E_DIR/second.err") ||
    rc=$?
  [ "$rc" -eq 1 ] || e2e_fail "$case: the second start exited $rc, not 1"
  [ "$(cat "$E2E_DIR/second.err")" = \
    "olvanti: another front end already runs in $E2E_START: only one may run in a start directory, so this one stops" ] ||
    e2e_fail "$case: the second start said: $(cat "$E2E_DIR/second.err")"
  [ ! -s "$E2E_DIR/second.out" ] || e2e_fail "$case: the second start printed: $(cat "$E2E_DIR/second.out")"
  cmp -s "$E2E_DIR/log.before" "$E2E_START/olvanti.log" || e2e_fail "$case: the first one's log was changed"
  op_files | diff "$E2E_DIR/files.before" - >"$E2E_DIR/files.diff" ||
    e2e_fail "$case: the second start changed files: $(cat "$E2E_DIR/files.diff")"
  kill -0 "$E2E_PID" || e2e_fail "$case: the first front end stopped"
}

# --- a second start beside a running front end ---
nav_setup
nav_start
op_refused "with a display" "DISPLAY=$DISPLAY"
op_refused "without a display" -u DISPLAY

# Once the first has ended, a start works again.
e2e_stop
nav_start
e2e_stop

# --- the first killed while its emulator runs ---
# The emulator writes its process id beside itself and stays.
rm -rf "${E2E_START:?}"/* "${E2E_DRIVE:?}"/config/*
e2e_setup "$OLVANTI_SOURCE_DIR/tests/launch/data/launch"
mkdir -p "$E2E_START/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"
printf '#!/bin/sh\necho $$ >"$(dirname "$0")/child.pid"\nexec sleep 120\n' >"$E2E_START/emus/rec/record.sh"
pidfile="$E2E_START/emus/rec/child.pid"
nav_start
# SELECT (Return) starts the game; a press a busy frame missed is pressed
# again.
for try in 1 2 3; do
  E2E_GAP=0 e2e_key Return
  deadline=$((SECONDS + 5))
  while [ $SECONDS -le $deadline ] && [ ! -s "$pidfile" ]; do sleep 0.05; done
  [ -s "$pidfile" ] && break
done
[ -s "$pidfile" ] || e2e_fail "SELECT did not start the emulator"
OP_CHILD=$(cat "$pidfile")
kill -0 "$OP_CHILD" || e2e_fail "the emulator is not running"

# While the front end waits for its emulator, it still holds the directory.
op_refused "while its emulator runs" "DISPLAY=$DISPLAY"

# The emulator got no descriptor of the start directory.
for fd in /proc/"$OP_CHILD"/fd/*; do
  [ "$(readlink "$fd")" != "$E2E_START" ] || e2e_fail "the emulator holds the start directory open ($fd)"
done

kill -KILL "$E2E_PID"
wait "$E2E_PID" 2>/dev/null || true
E2E_PID=""
kill -0 "$OP_CHILD" || e2e_fail "the emulator ended with the front end"
nav_start
kill -0 "$E2E_PID" || e2e_fail "the start beside the orphaned emulator stopped"
e2e_stop
kill "$OP_CHILD"
OP_CHILD=""
echo "one per start directory: ok"
