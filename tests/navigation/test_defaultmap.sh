#!/usr/bin/env bash
# Without an event map the default one is written, byte for byte in the
# form the program reads; with it the down arrow moves the game, an unbound
# key does nothing and Esc ends the program. A damaged map is left as it
# is and the same defaults serve, and so they do with no configuration at
# all: a full-screen front end always has a way out.
source "$(dirname "$0")/navsupport.sh" "$1"

nav_setup none
nav_start
cmp -s "$OLVANTI_TEST_DATA/default_inputs.evt" "$E2E_START/config/inputs.evt" ||
  e2e_fail "the written event map is not the default one"

e2e_shot a01
e2e_key Down
e2e_shot a02
nav_differ a01 a02
e2e_key Left
e2e_shot back
nav_same a02 back
nav_exit_with Escape
nav_expect_game ARCADE a02

# --- a map that does not parse ---
nav_setup none
printf '<INPUT_EVENT_MAP><Version>1.0</Ver' >"$E2E_START/config/inputs.evt"
cp "$E2E_START/config/inputs.evt" "$E2E_DIR/damaged.evt"
nav_start
e2e_wait_log "The default map serves this run"
nav_exit_with Escape
cmp -s "$E2E_DIR/damaged.evt" "$E2E_START/config/inputs.evt" || e2e_fail "the damaged map was written over"

# --- no configuration at all ---
rm -rf "${E2E_START:?}"/* "${E2E_DRIVE:?}"/config/*
nav_start
nav_exit_with Escape
echo "navigation default map: ok"
