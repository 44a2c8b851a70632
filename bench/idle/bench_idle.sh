#!/usr/bin/env bash
# The front end standing idle on the demo's menu under Xvfb: the share of
# one core it takes and the frame rate it keeps meanwhile, then the time
# from a key press to the first frame that shows the move. Frames are
# counted by a preloaded library (framecount.c), not by the program; the
# presses are timed by keylatency.py, which sends them itself.
#   bench/idle/bench_idle.sh <olvanti binary built with -DOLVANTI_BENCH=ON>
# Targets: under 25% of one core at 60 frames per second or more; a key's
# effect on screen within the repeat delay plus one frame at 60 Hz, the
# slowest rate the first target allows.
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/e2e/harness.sh" "$1"

lib="$(dirname "$E2E_BIN")/bench/idle/libframecount.so"
[ -f "$lib" ] || e2e_fail "$lib is missing"
seconds=${IDLE_SECONDS:-5}
presses=${IDLE_PRESSES:-10}

# The demo in a copy, as scripts/demo.sh runs it.
cp -R "$root/demo/." "$E2E_START"/
bash "$root/demo/setup.sh" "$E2E_START" "$(dirname "$E2E_BIN")/demo/olvanti-demo-emu"
repeat_delay=$(sed -n 's:.*<Inputrepeatdelay>\([0-9]*\)</Inputrepeatdelay>.*:\1:p' "$E2E_START/config/olvanti.ocf")

record="$E2E_DIR/frames"
real_bin=$E2E_BIN
start_counted() {  # start_counted <hash 0|1>
  head -c 32 /dev/zero >"$record"
  E2E_BIN="$E2E_DIR/olvanti-counted"
  printf '#!/bin/sh\nFRAMECOUNT_FILE="%s" FRAMECOUNT_HASH=%s LD_PRELOAD="%s" exec "%s" "$@"\n' \
    "$record" "$1" "$lib" "$real_bin" >"$E2E_BIN"
  chmod +x "$E2E_BIN"
  rm -f "$E2E_START/olvanti.log"
  e2e_start
  sleep 1.5
}

field() {  # field <byte offset>: one 64-bit field of the frame record
  od -An -t d8 -j "$1" -N 8 "$record" | tr -d ' '
}

cpu_ticks() {  # user and system time of the whole process, threads included
  sed 's/^.*) //' "/proc/$E2E_PID/stat" | awk '{ print $12 + $13 }'
}

now_ns() { date +%s%N; }

# --- idle: processor and frame rate ---
start_counted 0
t0=$(now_ns); c0=$(cpu_ticks); f0=$(field 0)
sleep "$seconds"
t1=$(now_ns); c1=$(cpu_ticks); f1=$(field 0)
e2e_stop
hz=$(getconf CLK_TCK)
awk -v dt="$((t1 - t0))" -v dc="$((c1 - c0))" -v df="$((f1 - f0))" -v hz="$hz" 'BEGIN {
  s = dt / 1e9; cpu = 100 * dc / hz / s; fps = df / s
  printf "RESULT idle, share of one core at its frame rate | %.1f%% at %.1f fps over %.1f s | target under 25%% at 60 fps or more | %s\n",
    cpu, fps, s, (cpu < 25 && fps >= 60) ? "met" : "missed"
}'
frame_ms=$(awk -v dt="$((t1 - t0))" -v df="$((f1 - f0))" 'BEGIN { printf "%.1f", dt / 1e6 / df }')

# --- key press to the frame that shows it ---
start_counted 1
xdotool windowfocus --sync "$E2E_WID" 2>/dev/null || true
latencies=$(python3 "$root/bench/idle/keylatency.py" "$record" "$presses") || e2e_fail "the key-to-frame measurement failed"
e2e_stop
echo "$latencies" | tr ' ' '\n' | sed '/^$/d' | sort -n | awk -v delay="$repeat_delay" -v frame="$frame_ms" '
  { v[NR] = $1 / 1000 }
  END {
    limit = delay + 1000 / 60
    printf "RESULT key to frame, slowest of %d presses | %.1f ms (min %.1f, median %.1f; frames of %.1f ms) | target within %d ms repeat delay + 16.7 ms = %.1f ms | %s\n",
      NR, v[NR], v[1], v[int((NR + 1) / 2)], frame, delay, limit, (v[NR] <= limit) ? "met" : "missed"
  }'
