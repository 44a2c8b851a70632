#!/usr/bin/env bash
# Shared by the launch tests: a start directory with two emulators whose
# executable is emus/rec/record.sh, a script that writes the directory it
# runs in and each argument it got, one per line, to emus/rec/calls.txt.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e/harness.sh" "$1"

launch_setup() {
  e2e_setup "$OLVANTI_TEST_DATA/launch"
  mkdir -p "$E2E_START/fonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"
}

CALLS() { echo "$E2E_START/emus/rec/calls.txt"; }

# How many times the emulator script ran so far.
calls_count() {
  if [ -f "$(CALLS)" ]; then grep -c '^end$' "$(CALLS)" || true; else echo 0; fi
}

# The record of the nth run: its lines between the previous "end" and its own.
call_record() {  # call_record n
  awk -v n="$1" '/^end$/ { k++; next } k == n - 1' "$(CALLS)"
}

# Fails unless the nth run got exactly these lines (cwd=..., arg=...).
expect_call() {  # expect_call n line...
  local n=$1
  shift
  local expected got
  expected=$(printf '%s\n' "$@")
  got=$(call_record "$n")
  [ "$got" = "$expected" ] || e2e_fail "run $n of the emulator got:
$got
expected:
$expected"
}

# A short press: released well within the fixture's repeat delay, so that
# a slow frame cannot see the key still down after its action fired and
# fire it again.
tap() {  # tap key
  E2E_HOLD=0.05 E2E_GAP=0 e2e_key "$1"
}

# How many pixels two screenshots differ in.
pixels_differing() {  # pixels_differing shot1 shot2
  /usr/bin/compare -metric AE "$E2E_DIR/$1.png" "$E2E_DIR/$2.png" null: 2>&1 || true
}

differs() { [ "$(pixels_differing "$1" "$2")" != "0" ]; }

same_screen() {  # same_screen shot1 shot2
  local diff
  diff=$(pixels_differing "$1" "$2")
  [ "$diff" = "0" ] || e2e_fail "$2 differs from $1 in $diff pixels"
}

# Presses a key whose action changes what the menu shows and waits until
# it has. The input is polled once a frame: a press that a starved frame
# missed (nothing changed within 3 s) is pressed again.
press() {  # press key
  local try deadline
  e2e_shot pressed_before
  for try in 1 2 3; do
    tap "$1"
    deadline=$((SECONDS + 3))
    while [ $SECONDS -le $deadline ]; do
      e2e_shot pressed_after
      if differs pressed_before pressed_after; then
        sleep 0.3
        return 0
      fi
      sleep 0.1
    done
  done
  e2e_fail "pressing $1 changed nothing on screen"
}

# Presses the key that selects and waits until the front end has resumed
# from the child program and drawn a few frames again: each resume sets
# the display mode once more.
select_and_return() {
  local modes try deadline
  modes=$(e2e_log_count "display mode")
  for try in 1 2 3; do
    tap Return
    deadline=$((SECONDS + 3))
    while [ $SECONDS -le $deadline ]; do
      if [ "$(e2e_log_count "display mode")" -gt "$modes" ]; then
        sleep 0.5
        return 0
      fi
      sleep 0.05
    done
  done
  e2e_fail "SELECT did not launch and come back"
}
