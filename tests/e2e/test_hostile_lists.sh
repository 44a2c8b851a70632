#!/usr/bin/env bash
# Game lists and configurations as damage and other systems leave them:
# a tiny list naming the highest entry index there is, a list with a
# stray control byte, a main configuration whose emulator list has a gap,
# and a list named by a host path with "/". Each time the program reaches
# its loop, logs what it rejected, answers its keys and leaves the owner's
# files as they were.
source "$(dirname "$0")/readerssupport.sh" "$1"

# --- a version 1 list of about 200 bytes naming Entry_2147483646 ---
rd_setup
rd_map
rd_ocf 1 0='emus\first.emu'
rd_emu emus/first.emu First 'lists\huge.xml' 'lists\arcade.xml'
printf '%s' '<GameList><Catagory_Name>Huge</Catagory_Name><Number_Of_Entries>2147483647</Number_Of_Entries>' \
  '<Version>1</Version><Entry_2147483646><m_gamename>far</m_gamename></Entry_2147483646></GameList>' \
  > "$E2E_START/lists/huge.xml"
rd_list "$E2E_START/lists/arcade.xml" Arcade g1 g2 g3
rd_keep "$E2E_START/lists/huge.xml" "$E2E_START/config/olvanti.ocf"
# Searching every index below the count took minutes; the harness waits
# 20 s for the loop.
rd_start
e2e_assert_log_order 'load gamelist lists\huge.xml 1' 'load gamelist 14' 'Entering rendering loop'
rd_running
rd_exit
rd_kept

# --- a list with a byte 0x01 in a tag beside a good one ---
rd_setup
rd_map
rd_ocf 1 0='emus\first.emu'
rd_emu emus/first.emu First 'lists\arcade.xml' 'lists\damaged.xml'
rd_list "$E2E_START/lists/arcade.xml" Arcade g1 g2 g3
printf '<GameList>\r\n<Catagory_Name>Bad</Catagory_Name>\r\n<Number_\001Of_Entries>1</Number_Of_Entries>\r\n</GameList>\r\n' \
  > "$E2E_START/lists/damaged.xml"
rd_keep "$E2E_START/lists/damaged.xml"
rd_start
e2e_wait_log 'Unable to load game list lists\damaged.xml: not well formed: a character that does not belong in the tag "Number_" at line 3, column 9 (byte 56)'
e2e_wait_log ' Please Run OlvantiConfig to configure.'
rd_moves
rd_exit
rd_kept

# --- a main configuration naming emulators 0 and 5 of six ---
rd_setup
rd_map
rd_ocf 6 0='emus\first.emu' 5='emus\last.emu'
rd_emu emus/first.emu First 'lists\arcade.xml'
rd_emu emus/last.emu Last 'lists\last.xml'
rd_list "$E2E_START/lists/arcade.xml" Arcade g1 g2 g3
rd_list "$E2E_START/lists/last.xml" Last l1 l2
rd_keep "$E2E_START/config/olvanti.ocf"
rd_start
e2e_assert_log_order 'EMU load 16 gamelist lists\arcade.xml' 'EMU load 16 gamelist lists\last.xml' \
  'load gamelist lists\last.xml 1' 'load gamelist 14' 'Entering rendering loop'
rd_moves
rd_exit
rd_kept

# --- a list named by a host path keeps its game across runs ---
rd_setup
rd_map
lists="$E2E_DIR/srv/cab/lists"
rd_ocf 1 0='emus\first.emu'
rd_emu emus/first.emu First "$lists/arcade.xml"
rd_list "$lists/arcade.xml" Arcade g1 g2 g3
rd_keep "$lists/arcade.xml"
rd_start
e2e_key Down
e2e_key Down
e2e_shot third
rd_exit
[ -s "$lists/arcade.bls" ] || e2e_fail "the list got no cache beside it"
[ "$(rd_position "$E2E_START/lists/ARCADE.nfo")" = g3 ] ||
  e2e_fail "lists\\ARCADE.nfo holds '$(rd_position "$E2E_START/lists/ARCADE.nfo")', expected g3"
rd_start
e2e_shot again
[ "$(rd_pixels third)" = "$(rd_pixels again)" ] || e2e_fail "the second run did not come back to the third game"
rd_exit
[ "$(rd_position "$E2E_START/lists/ARCADE.nfo")" = g3 ] || e2e_fail "the position was lost at the second run"
rd_kept
echo "hostile lists: ok"
