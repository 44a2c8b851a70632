#!/usr/bin/env bash
# What the end-to-end tests of the demo share: a start directory set up
# from demo/ exactly as scripts/demo.sh sets it up, with the programs built
# beside the front end, and the navigation tests' keys and position files.
source "$(dirname "${BASH_SOURCE[0]}")/../navigation/navsupport.sh" "$1"

# demo_setup [repeat delay ms]: the demo in the start directory. Tests
# that count moves give the demo a repeat delay far above a key's hold.
demo_setup() {
  local delay=${1:-500}
  rm -rf "${E2E_START:?}"/* "${E2E_DRIVE:?}"/config/*
  cp -R "$OLVANTI_SOURCE_DIR/demo"/. "$E2E_START"/
  local build
  build=$(dirname "$E2E_BIN")
  bash "$OLVANTI_SOURCE_DIR/demo/setup.sh" "$E2E_START" "$build/demo/olvanti-demo-emu" \
    "$build/olvanti-import" >"$E2E_DIR/setup.out" 2>&1 || {
    cat "$E2E_DIR/setup.out" >&2
    e2e_fail "the demo's set-up failed"
  }
  sed -i "s:<Inputrepeatdelay>[0-9]*</Inputrepeatdelay>:<Inputrepeatdelay>$delay</Inputrepeatdelay>:" \
    "$E2E_START/config/olvanti.ocf"
}

# demo_shot name: the screen once the scroll and the previews are at rest.
demo_shot() {
  e2e_shot_settled "$1"
}

# A part of a screenshot, as a checksum: demo_area shot WxH+X+Y
demo_area() {
  /usr/bin/convert "$E2E_DIR/$1.png" -crop "$2" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# demo_launch key: the key starts the current game once; back once the
# menu's display mode is set again.
demo_launch() {
  local key=$1 launches modes deadline
  launches=$(e2e_log_count "command line")
  modes=$(e2e_log_count "display mode")
  e2e_key "$key"
  deadline=$((SECONDS + 30))
  until [ "$(e2e_log_count "display mode")" -gt "$modes" ]; do
    [ $SECONDS -le $deadline ] || e2e_fail "$key did not launch the game and come back within 30 s"
    sleep 0.1
  done
  [ "$(e2e_log_count "command line")" -eq $((launches + 1)) ] || e2e_fail "$key did not launch exactly once"
}
