#!/usr/bin/env bash
# The real program against sizes and artwork from damaged or hostile files:
# a skin design size or a display size past what can be made, a display
# that accepts no mode or only the default one, artwork declaring 16000 by
# 16000 pixels, and elements whose edges lie at both ends of the int32
# range. Each run starts (or exits 1 with its reason), logs the line,
# answers its keys and leaves the owner's files as they were.
source "$(dirname "$0")/../e2e/harness.sh" "$1"
refuse_modes=${OLVANTI_REFUSE_MODES:?set OLVANTI_REFUSE_MODES to the preload library}

fixture="$OLVANTI_TEST_DATA/hostile"
log="$E2E_START/olvanti.log"

# A fresh start directory; the bomb is a PNG header declaring 16000 by
# 16000 pixels (a real one is 775 KB and takes 1.76 GB to decode).
fresh_start() {
  find "$E2E_START" -mindepth 1 -delete
  e2e_setup "$fixture"
  mkdir -p "$E2E_START/fonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"
  python3 - "$E2E_START/skins/hostile/bomb.png" <<'PY'
import struct, sys, zlib
ihdr = struct.pack(">IIBBBBB", 16000, 16000, 8, 2, 0, 0, 0)
chunk = lambda kind, data: struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
open(sys.argv[1], "wb").write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(bytes(65536))))
PY
  snapshot_owner_files
}

# The owner's files as they are before a run; checked after it.
snapshot_owner_files() {
  (cd "$E2E_START" && find . -type f -print0 | sort -z | xargs -0 md5sum) >"$E2E_DIR/owner.md5"
}

set_value() {  # set_value file element value
  sed -i "s|<$2>[^<]*</$2>|<$2>$3</$2>|" "$E2E_START/$1"
}

owner_files_unchanged() {
  (cd "$E2E_START" && md5sum --quiet -c "$E2E_DIR/owner.md5") >"$E2E_DIR/md5.out" 2>&1 \
    || e2e_fail "owner's files changed: $(cat "$E2E_DIR/md5.out")"
}

red_at() {  # red_at shot x y
  local rgb
  rgb=$(e2e_pixel "$1" "$2" "$3")
  IFS=, read -r r g b <<<"$rgb"
  [ "$r" -gt 200 ] && [ "$g" -lt 60 ] && [ "$b" -lt 60 ] || e2e_fail "pixel $2,$3 of $1 is $rgb, not red"
}

# Starts, checks the picture, moves to the next game (the right-aligned
# description of an element reaching the range's low end changes), and
# leaves with the exit key.
run_responsive() {  # run_responsive case-name
  e2e_start
  sleep 0.5
  e2e_shot "$1-before"
  red_at "$1-before" 20 150   # the centre of the element spanning the range
  local try changed=""
  for try in 1 2 3; do
    E2E_HOLD=0.05 e2e_key Down
    e2e_shot "$1-after"
    if [ "$(/usr/bin/compare -metric AE -extract 600x40+0+300 "$E2E_DIR/$1-before.png" \
      "$E2E_DIR/$1-after.png" null: 2>&1 || true)" != "0" ]; then changed=1; break; fi
  done
  [ -n "$changed" ] || e2e_fail "$1: the next game did not show"
  E2E_HOLD=0.05 e2e_key Escape
  e2e_wait_exit 15
  [ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "$1: exit key gave code $E2E_EXIT_CODE"
  grep -qF "image skins\\hostile\\bomb.png ($E2E_START/skins/hostile/bomb.png) not loaded: it declares 16000 x 16000 pixels" "$log" \
    || e2e_fail "$1: the image bomb was not refused"
  [ "$(grep -c 'bomb.png) not loaded' "$log")" -eq 1 ] || e2e_fail "$1: bomb refusal logged more than once"
  owner_files_unchanged
}

# Skin design sizes past what can be made: the buffer takes the display's.
for size in 40000 2147483647; do
  fresh_start
  set_value skins/hostile/hostile.skn XRes "$size"
  set_value skins/hostile/hostile.skn YRes "$size"
  snapshot_owner_files
  run_responsive "skin-$size"
  grep -qF "design size $size $size too large" "$log" || e2e_fail "skin $size: no reason logged"
  grep -qF "created back buffer 640 480" "$log" || e2e_fail "skin $size: buffer line missing"
done

# A configured display size past what can be made: the default size.
fresh_start
set_value config/olvanti.ocf XRes 2147483647
set_value config/olvanti.ocf YRes 2147483647
snapshot_owner_files
run_responsive display-max
grep -qF "display size 2147483647 2147483647 unusable, using 640 480" "$log" \
  || e2e_fail "display size: no fallback logged"
grep -qF "display mode 640x480 at 16 bits" "$log" || e2e_fail "display size: default mode not set"

# A display that accepts only the default size.
fresh_start
set_value config/olvanti.ocf XRes 800
set_value config/olvanti.ocf YRes 600
snapshot_owner_files
LD_PRELOAD=$refuse_modes OLVANTI_TEST_ACCEPT_MODE=640x480 run_responsive default-only
e2e_assert_log_order "could not set windowed display mode 800x600 at 16 bits: mode 800x600 refused by the test" \
  "no display mode accepts 800 600, trying 640 480" "display mode 640x480 at 16 bits" \
  "created back buffer 640 480" "Entering rendering loop"

# A display that accepts no mode at all: nothing to show and no key to
# leave by, so the program says why and exits 1.
fresh_start
rc=0
(cd "$E2E_START" && LD_PRELOAD=$refuse_modes exec timeout 20 "$E2E_BIN" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr") || rc=$?
[ "$rc" -eq 1 ] || e2e_fail "no mode at all: exit code $rc, not 1"
e2e_assert_log_order "could not set windowed display mode 640x480 at 16 bits" "no display mode could be set at all" \
  "the display could not be opened, stopping"
grep -q "Entering rendering loop" "$log" && e2e_fail "no mode at all: the loop was entered"
owner_files_unchanged
echo "hostile display: ok"
