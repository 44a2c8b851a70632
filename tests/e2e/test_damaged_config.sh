#!/usr/bin/env bash
# A main configuration and an event map that are there but damaged: the log
# says which file could not be read and why, the program runs on its
# defaults and answers its keys, and neither file is written.
source "$(dirname "$0")/readerssupport.sh" "$1"

# --- olvanti.ocf cut short ---
rd_setup
printf '<Olvanti>\r\n<Version>2</Version>\r\n<Emulators>\r\n<ListCount>1</ListCount>\r\n<Emulat' \
  > "$E2E_START/config/olvanti.ocf"
rd_keep "$E2E_START/config/olvanti.ocf"
rd_start
e2e_wait_log 'Olvanti.ocf could not be read ('
e2e_wait_log '): not well formed: the end of the text inside the tag "Emulat" at line 5, column 8 (byte 79). Please Run OlvantiConfig to configure.'
grep -qF 'Olvanti.ocf file not found' "$E2E_START/olvanti.log" && e2e_fail "a damaged file was reported missing"
e2e_key Down
rd_running
e2e_stop
rd_kept

# --- an event map that does not parse: the default map serves ---
rd_setup
rd_ocf 1 0='emus\first.emu'
rd_emu emus/first.emu First 'lists\arcade.xml'
rd_list "$E2E_START/lists/arcade.xml" Arcade g1 g2 g3
printf '<INPUT_EVENT_MAP><Version>1.0</Version>' > "$E2E_START/config/inputs.evt"
rd_keep "$E2E_START/config/inputs.evt"
rd_start
e2e_wait_log "Event map config\\inputs.evt ($E2E_START/config/inputs.evt) could not be read: not well formed: the end of the text inside the element \"INPUT_EVENT_MAP\" at line 1, column 40 (byte 39). The default map serves this run; the file is left as it is."
[ "$(e2e_log_count 'Event map ')" -eq 1 ] || e2e_fail "the damaged map was not logged exactly once"
rd_moves
rd_running
e2e_stop
rd_kept
echo "damaged configuration: ok"
