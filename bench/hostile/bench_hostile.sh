#!/usr/bin/env bash
# Starts of the program with one of the files it reads at start spoilt: a
# named pipe, a link to /dev/zero, a sparse file of 2 GB, 8 MB of zeros in
# place of the main configuration, an emulator definition, a game list, a
# skin, a list cache, the event map or a position file (the cases of
# tests/e2e/test_hostile_files.sh). For each: the time to the first frame
# by the program's own log stamps, and its peak memory.
#   bench_hostile.sh <path of the olvanti binary>
# Targets: every start reaches its first frame within 5 s of a start with
# no spoilt file, and its peak memory stays within 64 MB of that start's.
# A start that has not reached its loop after 30 s is taken for hung.
#
# Runs as root may replace a device through a link (a save over the link's
# target); run it in a mount namespace where the devices are mount points,
# which no rename can replace:
#   unshare -m --propagation private sh -c \
#     'mount --bind /dev/zero /dev/zero && exec bash bench_hostile.sh BIN'
set -uo pipefail
export OLVANTI_TEST_DATA=${OLVANTI_TEST_DATA:-$(cd "$(dirname "$0")/../../tests/e2e/data" && pwd)}
source "$(dirname "$0")/../../tests/e2e/readerssupport.sh" "$1"
set +e
e2e_start_x

# One start; prints "<first frame in ms or -> <peak MB> <how it ended>".
measure() {
  rm -f "$E2E_START/olvanti.log"
  local times="$E2E_DIR/time.txt"
  (cd "$E2E_START" && exec /usr/bin/time -v -o "$times" timeout 30 "$E2E_BIN" >/dev/null 2>&1) &
  local runner=$!
  local deadline=$((SECONDS + 32))
  while [ $SECONDS -le $deadline ] && kill -0 "$runner" 2>/dev/null; do
    grep -q "Entering rendering loop" "$E2E_START/olvanti.log" 2>/dev/null && break
    sleep 0.05
  done
  # The loop runs: let its first frame be drawn, then end it.
  sleep 1
  # timeout passes the signal on to the program.
  pkill -TERM -P "$runner" -x timeout 2>/dev/null
  wait "$runner"
  local frame peak status
  frame=$(sed -n 's/^ *\([0-9]*\) : Entering rendering loop.*/\1/p' "$E2E_START/olvanti.log" 2>/dev/null | head -n1)
  peak=$(sed -n 's/.*Maximum resident set size (kbytes): *//p' "$times")
  status=$(sed -n 's/.*Exit status: *//p' "$times")
  local ended=exited
  grep -q 'Command terminated by signal' "$times" && ended="signal $(sed -n 's/.*terminated by signal //p' "$times")"
  [ "$status" = 124 ] && ended=hung
  [ -n "$frame" ] && ended="ran"
  # The stamps count microseconds.
  [ -n "$frame" ] && frame=$((frame / 1000)) || frame=-
  # A read that waited until the end of the run gave up only at the signal.
  [ "$frame" != - ] && [ "$frame" -ge 29000 ] && ended="hung until signalled"
  echo "$frame $((${peak:-0} / 1024)) $ended"
}

rd_one_list
read -r good_frame good_peak _ <<< "$(measure)"
echo "no spoilt file: first frame $good_frame ms, peak $good_peak MB"
printf '%-10s %-7s %12s %9s  %s\n' file kind "first frame" peak ended
for entry in ocf:config/olvanti.ocf emulator:emus/first.emu list:lists/arcade.xml skin:skins/plain/plain.skn \
             cache:lists/arcade.bls eventmap:config/inputs.evt position:lists/ARCADE.nfo; do
  role=${entry%%:*} file=${entry#*:}
  for kind in pipe zero sparse zeros; do
    rd_one_list
    if [ "$role" = cache ] || [ "$role" = position ]; then
      measure >/dev/null
    fi
    rd_spoil "$kind" "$E2E_START/$file"
    read -r frame peak ended <<< "$(measure)"
    printf '%-10s %-7s %9s ms %6s MB  %s\n' "$role" "$kind" "$frame" "$peak" "$ended"
    verdict=met
    if [ "$frame" = - ] || [ "$ended" != ran ] || [ "$((frame - good_frame))" -gt 5000 ] || [ "$((peak - good_peak))" -gt 64 ]; then
      verdict=missed
    fi
    echo "RESULT $role as $kind: first frame, peak memory | ${frame} ms, ${peak} MB ($ended) | target" \
      "within 5000 ms and 64 MB of a good start ($good_frame ms, $good_peak MB) | $verdict"
  done
done
