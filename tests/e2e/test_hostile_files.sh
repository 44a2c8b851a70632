#!/usr/bin/env bash
# Files that are not what their names claim: each file the program reads
# at start (main configuration, emulator definition, game list, skin, list
# cache, event map, position file) made in turn a named pipe, a link to
# /dev/zero, a sparse file of 2 GB, or 8 MB of zeros. A plain open of the
# pipe waits for ever, the device reads without end and the sparse file is
# 2 GB of reading: each time the program logs one line naming the file and
# why it was refused, reaches its loop, answers Down and Esc, ends as it
# should, and leaves the owner's other files as they were.
source "$(dirname "$0")/readerssupport.sh" "$1"

# hf_reason KIND LIMIT-TEXT: why the gate or the reader refuses the kind
# of file; the size text is that of the reader's kind of file.
hf_reason() {
  case "$1" in
    pipe) echo 'cannot be read: a named pipe, not a regular file' ;;
    zero) echo 'cannot be read: a character device, not a regular file' ;;
    sparse) echo "cannot be read: 2147483648 bytes, more than the $2 may have" ;;
    zeros) echo 'not well formed: a zero byte before any element at line 1, column 1 (byte 0)' ;;
  esac
}

setting='16777216 a setting file'
# ROLE|FILE UNDER THE START DIRECTORY|SIZE TEXT|THE LOG LINE, "@" FOR THE REASON|THE GAMES STILL MOVE
# (with the default event map, which binds no key to the end, SIGTERM ends
# the program as Esc would, and tells it by its exit status)
cases=(
  "ocf|config/olvanti.ocf|$setting|Olvanti.ocf could not be read (@START@\\config\\olvanti.ocf): @. Please Run OlvantiConfig to configure.|no"
  "emulator|emus/first.emu|$setting|Could not load emus\\first.emu: @ |no"
  "list|lists/arcade.xml|268435456 a game list|Unable to load game list lists\\arcade.xml: @|no"
  "skin|skins/plain/plain.skn|$setting|could not load file skins\\plain\\plain.skn (@START@/skins/plain/plain.skn): @|no"
  "cache|lists/arcade.bls|268435456 a list cache|gamelist cache @START@\\lists\\arcade.bls cannot be read (@START@/lists/arcade.bls): @|yes"
  "eventmap|config/inputs.evt|$setting|Event map config\\inputs.evt (@START@/config/inputs.evt) could not be read: @. The default map serves this run|no"
  "position|lists/ARCADE.nfo|$setting|Position file lists\\ARCADE.nfo (@START@/lists/ARCADE.nfo) could not be read: @|yes"
)

for entry in "${cases[@]}"; do
  IFS='|' read -r role file limit line moves <<< "$entry"
  for kind in pipe zero sparse zeros; do
    echo "-- $role as $kind"
    rd_one_list
    if [ "$role" = cache ] || [ "$role" = position ]; then
      # The cache and the positions are the program's own: a first run
      # writes them, then they are spoilt.
      rd_start
      e2e_key Down
      rd_exit
    fi
    rd_spoil "$kind" "$E2E_START/$file"
    # Everything but the spoilt file stays as it is; the cache and the
    # positions are the program's own, written again at the end.
    rd_keep $(find "$E2E_START" -type f ! -name '*.bls' ! -name '*.nfo' ! -name olvanti.log \
      ! -path "$E2E_START/$file" | sort)
    reason=$(hf_reason "$kind" "$limit")
    [ "$role" != cache ] || reason=${reason#cannot be read: }
    expected=${line//@START@/$E2E_START}
    expected=${expected//@/$reason}
    if [ "$role" = cache ] && [ "$kind" = zeros ]; then
      # The cache's stamp reads as empty: a stale cache, which a parse of
      # the list replaces.
      expected="gamelist cache $E2E_START\\lists\\arcade.bls is stale"
    fi
    rd_start
    e2e_wait_log "$expected"
    [ "$(e2e_log_count "${expected%%:*}")" -eq 1 ] || e2e_fail "$role as $kind: not told exactly once: ${expected%%:*}"
    if [ "$moves" = yes ]; then
      rd_moves
    else
      e2e_key Down
    fi
    rd_running
    if [ "$role" = eventmap ]; then
      kill -TERM "$E2E_PID"
      e2e_wait_exit 10
      # Ended by the signal, once its frame and shut-down are done.
      [ "$E2E_EXIT_CODE" = 143 ] || e2e_fail "the program exited with $E2E_EXIT_CODE"
    else
      rd_exit
    fi
    [ "$(grep -c ' : shutting down$' "$E2E_START/olvanti.log")" -eq 1 ] || e2e_fail "$role as $kind: no clean end"
    rd_kept
    # What is no file is not saved over, neither the pipe nor, through the
    # link, the machine's own device.
    [ "$kind" != pipe ] || [ -p "$E2E_START/$file" ] || e2e_fail "$role as $kind: the pipe was replaced"
    [ "$kind" != zero ] || [ -L "$E2E_START/$file" ] || e2e_fail "$role as $kind: the link was replaced"
    [ -c /dev/zero ] || e2e_fail "$role as $kind: /dev/zero is no longer a device"
  done
done
# --- a list cache cut and written again by another program while read ---
# A large list's cache, cut to nothing and copied back over and over while
# the program starts and reads it: what it read may be whole, cut or stale,
# never a crash. The copy is bounded in time, whatever becomes of the test.
echo "-- cache cut while read"
rd_one_list
games=()
for i in $(seq 20000); do games+=("g$i"); done
rd_list "$E2E_START/lists/arcade.xml" Arcade "${games[@]}"
rd_start
rd_exit
cp "$E2E_START/lists/arcade.bls" "$E2E_DIR/whole.bls"
rd_keep "$E2E_START/lists/arcade.xml"
timeout 120 bash -c 'while :; do cp "$2" "$1"; sleep 0.02; : > "$1"; done' cut "$E2E_START/lists/arcade.bls" "$E2E_DIR/whole.bls" &
cutter=$!
for run in 1 2 3 4 5; do
  rd_start
  e2e_key Down
  rd_running
  rd_exit
  [ "$(grep -c ' : shutting down$' "$E2E_START/olvanti.log")" -eq 1 ] || e2e_fail "cut cache, run $run: no clean end"
done
kill "$cutter" 2>/dev/null || true
wait "$cutter" 2>/dev/null || true
rd_kept
echo "hostile files: ok"
