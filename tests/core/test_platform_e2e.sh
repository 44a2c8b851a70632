#!/usr/bin/env bash
# The program on a plain Linux machine: without a display it says why on
# the terminal and in the log and exits 1; without a sound card or a
# joystick it starts, and what the libraries complain about on standard
# error (ALSA, the signal that ends it) lands in the log once, never on the
# terminal; every log line is a stamped line, none blank.
source "$(dirname "$0")/../e2e/harness.sh" "$1"

# 1. No display at all, then one that names no X server.
for display in "" ":7391"; do
  rm -f "$E2E_START/olvanti.log"
  rc=0
  if [ -z "$display" ]; then
    (cd "$E2E_START" && exec env -u DISPLAY timeout 20 "$E2E_BIN" >"$E2E_DIR/out" 2>"$E2E_DIR/err") || rc=$?
    expect="DISPLAY is not set"
  else
    (cd "$E2E_START" && DISPLAY=$display exec timeout 20 "$E2E_BIN" >"$E2E_DIR/out" 2>"$E2E_DIR/err") || rc=$?
    expect="DISPLAY is \"$display\""
  fi
  [ "$rc" -eq 1 ] || e2e_fail "without a display the program exited $rc, not 1"
  grep -qF "olvanti: no display could be opened ($expect): check that DISPLAY names a running X server" \
    "$E2E_DIR/err" || e2e_fail "standard error does not say why: $(cat "$E2E_DIR/err")"
  grep -qF "no display could be opened ($expect)" "$E2E_START/olvanti.log" \
    || e2e_fail "the log does not say why"
done

# 2. A sound configuration whose default device does not exist, arcade
# modes asked for (their selector's messages end in line breaks), no
# joystick; then SIGTERM.
cat >"$E2E_DIR/asound.conf" <<'CONF'
pcm.!default { type hw card 97 }
ctl.!default { type hw card 97 }
CONF
export ALSA_CONFIG_PATH="$E2E_DIR/asound.conf"
mkdir -p "$E2E_START/config"
cat >"$E2E_START/config/olvanti.ocf" <<'OCF'
<Olvanti>
<Version>2</Version>
<Emulators><ListCount>0</ListCount></Emulators>
<XRes>640</XRes>
<YRes>480</YRes>
<BPP>16</BPP>
<UseArcadeModes>True</UseArcadeModes>
</Olvanti>
OCF
e2e_start
e2e_assert_log_order "registering JOYSTICK" "could not install joystick" "setting app path"
e2e_assert_log_order "Using special arcade monitor mode." "Entering rendering loop"

# The program still runs its loop; SIGTERM ends it as EXIT does, after the
# frame in progress, and its status says which signal it was.
sleep 0.5
kill -0 "$E2E_PID" || e2e_fail "the program stopped running its loop"
kill -TERM "$E2E_PID"
e2e_wait_exit 30
rc=$E2E_EXIT_CODE
[ "$rc" -eq 143 ] || e2e_fail "SIGTERM ended the program with status $rc, not 143"

log="$E2E_START/olvanti.log"
if grep -q "ALSA lib\|Shutting down Allegro" "$E2E_DIR/stderr"; then
  e2e_fail "library messages reached the terminal: $(cat "$E2E_DIR/stderr")"
fi
e2e_assert_log_order "Entering rendering loop" "shutting down" "ended by signal 15"
[ "$(grep -c "ended by signal" "$log")" -eq 1 ] || e2e_fail "the signal is not in the log exactly once"
# Whatever ALSA said, it said it once, in the log.
dups=$(grep "ALSA lib" "$log" | sort | uniq -d)
[ -z "$dups" ] || e2e_fail "ALSA lines repeated in the log: $dups"
grep -q "ALSA lib" "$log" || echo "note: ALSA said nothing on this machine"

# One stamped line per message: no blank lines, and every line but the
# banner and the libraries' own is stamped.
grep -qn '^$' "$log" && e2e_fail "blank line in the log at $(grep -n '^$' "$log" | head -n1)"
unstamped=$(tail -n +2 "$log" | grep -v '^ *[0-9]\+ : ' | grep -v '^ALSA lib\|^Shutting down Allegro' || true)
[ -z "$unstamped" ] || e2e_fail "unstamped lines in the log: $unstamped"
echo "platform: ok"
