#!/usr/bin/env bash
# A start directory with a main configuration of four emulators: one with a
# category in the "Entry" form and one in the numbered form of version 1,
# one whose definition file is missing, one with another category, and one
# without categories whose list is generated from its ROM directories.
# Every category is loaded in configuration order and the program runs.
source "$(dirname "$0")/harness.sh" "$1"

e2e_setup "$OLVANTI_TEST_DATA/catalogue"
mkdir -p "$E2E_DRIVE/config"
e2e_start

e2e_assert_log_order "Current working directory is $E2E_START" "Loading olvanti.ocf" \
  'EMU load 16 gamelist lists\arcade.xml' 'load gamelist lists\arcade.xml 1' \
  'EMU load 16 gamelist lists\classics.xml' 'load gamelist lists\classics.xml 1' \
  'Could not load emus\missing.emu ' ' Please Run OlvantiConfig to configure.' \
  'EMU load 16 gamelist lists\nes.xml' 'load gamelist lists\nes.xml 1' \
  "No game catagory files defined, generating from rom directories" \
  "exit startup" "Entering rendering loop"

grep -q "Olvanti.ocf file not found" "$E2E_START/olvanti.log" && e2e_fail "configuration reported missing"
[ "$(e2e_log_count 'EMU load 16 gamelist')" -eq 3 ] || e2e_fail "expected three categories"

sleep 0.5
kill -0 "$E2E_PID" || e2e_fail "the program stopped running its loop"
e2e_stop
echo "catalogue: ok"
