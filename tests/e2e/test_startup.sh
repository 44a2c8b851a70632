#!/usr/bin/env bash
# A plain start in an empty start directory: the log is recreated with its
# banner, every start-up step is announced in order, and the program keeps
# running its loop without a configuration.
source "$(dirname "$0")/harness.sh" "$1"

echo "stale line of an earlier run" > "$E2E_START/olvanti.log"
e2e_start

head -n1 "$E2E_START/olvanti.log" | grep -qx '\*\{18\}' || e2e_fail "no banner line"
sed -n 2p "$E2E_START/olvanti.log" | grep -q ' : Log System initted$' || e2e_fail "no initted line"
grep -q "stale line" "$E2E_START/olvanti.log" && e2e_fail "old log content kept"

e2e_assert_log_order "registering PNG" "registering JPG" "registering GIF" \
  "registering CD" "registering JOYSTICK" "setting app path" "Calling startup" \
  "Current working directory is $E2E_START" "Loading olvanti.ocf" \
  "Olvanti.ocf file not found, Please Run OlvantiConfig to configure." \
  "exit startup" "Initializing fonts" "Initializing Input" "Initializing Timer" \
  "Entering rendering loop"

# The failure lines, when the machine lacks the hardware, stand right after
# the step that reports them.
if grep -q "could not install sound" "$E2E_START/olvanti.log"; then
  e2e_assert_log_order "registering GIF" "could not install sound" "registering CD"
fi
if grep -q "could not install joystick" "$E2E_START/olvanti.log"; then
  e2e_assert_log_order "registering JOYSTICK" "could not install joystick" "setting app path"
fi

sleep 0.5
kill -0 "$E2E_PID" || e2e_fail "the program stopped running its loop"
e2e_stop
echo "startup: ok"
