#!/usr/bin/env bash
# What the end-to-end tests of damaged and unusual files share: a start
# directory holding a plain skin and a font, writers for the small files a
# scenario needs (main configuration, emulator definitions, game lists, an
# event map), and checks that the owner's files were left as they were.
source "$(dirname "${BASH_SOURCE[0]}")/harness.sh" "$1"

# Held about 50 ms. The configurations written here take a repeat delay of
# 800 ms, far above any hold a busy machine stretches a press to, so that
# one press is one move; presses are a second apart to clear it.
E2E_HOLD=${E2E_HOLD:-0.05}
E2E_GAP=${E2E_GAP:-1.0}

# rd_setup: a fresh start directory with the skin, a font and "config".
rd_setup() {
  rm -rf "${E2E_START:?}"/* "${E2E_DRIVE:?}"/config/*
  e2e_setup "$OLVANTI_TEST_DATA/readers"
  mkdir -p "$E2E_START/config" "$E2E_START/emus" "$E2E_START/lists" "$E2E_START/fonts"
  cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"
}

# rd_ocf COUNT NAME...: olvanti.ocf naming the emulators, each NAME
# "index=file" so that a list may have gaps.
rd_ocf() {
  local count=$1 item
  shift
  {
    printf '<Olvanti>\r\n<Version>2</Version>\r\n<Emulators>\r\n<ListCount>%s</ListCount>\r\n' "$count"
    for item in "$@"; do
      printf '<Emulators%s>%s</Emulators%s>\r\n' "${item%%=*}" "${item#*=}" "${item%%=*}"
    done
    printf '</Emulators>\r\n<XRes>640</XRes>\r\n<YRes>480</YRes>\r\n<BPP>16</BPP>\r\n'
    printf '<Inputrepeatdelay>800</Inputrepeatdelay>\r\n<Screensaverdelay>600</Screensaverdelay>\r\n</Olvanti>\r\n'
  } > "$E2E_START/config/olvanti.ocf"
}

# rd_emu FILE DISPLAYNAME CATEGORY...: an emulator definition under the
# start directory, showing its games with the plain skin.
rd_emu() {
  local file=$1 name=$2 i=0 category
  shift 2
  {
    printf '<Emulator>\r\n<Version>1</Version>\r\n<RomPaths>\r\n<ListCount>0</ListCount>\r\n</RomPaths>\r\n'
    printf '<RomExtensions>\r\n<ListCount>0</ListCount>\r\n</RomExtensions>\r\n'
    printf '<GameCatagorys>\r\n<ListCount>%s</ListCount>\r\n' "$#"
    for category in "$@"; do
      printf '<GameCatagorys%s>%s</GameCatagorys%s>\r\n' "$i" "$category" "$i"
      i=$((i + 1))
    done
    printf '</GameCatagorys>\r\n<SoundMap>config\\soundmap.smp</SoundMap>\r\n'
    printf '<EmulatorDisplayName>%s</EmulatorDisplayName>\r\n<EmulatorLogoFile/>\r\n<ExeName/>\r\n' "$name"
    printf '<Skinfile>skins\\plain\\plain.skn</Skinfile>\r\n<LastCatagoryFile/>\r\n'
    printf '<LaunchCommands>\r\n<NumberOfCommands>0</NumberOfCommands>\r\n</LaunchCommands>\r\n</Emulator>\r\n'
  } > "$E2E_START/$file"
}

# rd_list HOSTPATH CATEGORY GAME...: a game list in the "Entry" form.
rd_list() {
  local path=$1 category=$2 game
  shift 2
  mkdir -p "$(dirname "$path")"
  {
    printf '<GameList>\r\n<Catagory_Name>%s</Catagory_Name>\r\n<Catagory_Image/>\r\n' "$category"
    printf '<Number_Of_Entries>%s</Number_Of_Entries>\r\n<Version>2</Version>\r\n' "$#"
    for game in "$@"; do
      printf '<Entry>\r\n<m_gamename>%s</m_gamename>\r\n<m_description>Game %s</m_description>\r\n</Entry>\r\n' \
        "$game" "$game"
    done
    printf '</GameList>\r\n'
  } > "$path"
  # Older than the two seconds in which a list may still be being written,
  # so that its cache is made at once.
  touch -d '-1 hour' "$path"
}

# rd_map: an event map binding the arrows to the games and Esc to EXIT.
rd_map() {
  local name code key
  {
    printf '<INPUT_EVENT_MAP>\r\n<Version>1.0</Version>\r\n<NumberEvents>3</NumberEvents>\r\n'
    for event in NEXT_GAME:0:85 PREV_GAME:1:84 EXIT:5:59; do
      IFS=: read -r name code key <<< "$event"
      printf '<InputEventDef>\r\n<InputCodes>\r\n<InputCodesCount>1</InputCodesCount>\r\n<InputCode_0>\r\n'
      printf '<IOtype>1</IOtype>\r\n<Code>%s</Code>\r\n</InputCode_0>\r\n</InputCodes>\r\n' "$key"
      printf '<InputOpCodes>\r\n<InputOpCodesCount>0</InputOpCodesCount>\r\n</InputOpCodes>\r\n</InputEventDef>\r\n'
      printf '<Action>%s</Action>\r\n<ActionName>%s</ActionName>\r\n' "$code" "$name"
    done
    printf '</INPUT_EVENT_MAP>\r\n'
  } > "$E2E_START/config/inputs.evt"
}

# rd_one_list: a fresh start directory with one emulator showing a list of
# three games.
rd_one_list() {
  rd_setup
  rd_map
  rd_ocf 1 0='emus\first.emu'
  rd_emu emus/first.emu First 'lists\arcade.xml'
  rd_list "$E2E_START/lists/arcade.xml" Arcade g1 g2 g3
}

# rd_spoil KIND HOSTPATH: a file that is not what its name claims in place
# of the good one: a named pipe, a link to /dev/zero, a sparse file of 2 GB
# or 8 MB of zeros.
rd_spoil() {
  local kind=$1 path=$2
  rm -f "$path"
  case "$kind" in
    pipe) mkfifo "$path" ;;
    zero) ln -s /dev/zero "$path" ;;
    sparse) truncate -s 2G "$path" ;;
    zeros) truncate -s 8M "$path" ;;
  esac
}

# rd_start: starts the program with a fresh log and lets the skin load.
rd_start() {
  rm -f "$E2E_START/olvanti.log"
  e2e_start
  sleep 0.5
}

# rd_keep FILE...: notes the files' checksums; rd_kept checks them again.
rd_keep() {
  md5sum "$@" > "$E2E_DIR/kept.md5"
}

rd_kept() {
  md5sum --quiet -c "$E2E_DIR/kept.md5" >/dev/null 2>&1 || e2e_fail "an owner's file was changed: $(md5sum -c "$E2E_DIR/kept.md5" 2>&1 | grep -v ': OK')"
}

# rd_pixels SHOT: one checksum of a screenshot's pixels.
rd_pixels() {
  /usr/bin/convert "$E2E_DIR/$1.png" -depth 8 rgb:- | md5sum | cut -d' ' -f1
}

# rd_moves: Down changes the picture and Up brings it back.
rd_moves() {
  e2e_shot before
  e2e_key Down
  e2e_shot after
  [ "$(rd_pixels before)" != "$(rd_pixels after)" ] || e2e_fail "Down did not move to another game"
  e2e_key Up
  e2e_shot back
  [ "$(rd_pixels before)" = "$(rd_pixels back)" ] || e2e_fail "Up did not come back"
}

# rd_running: the program still runs its loop.
rd_running() {
  kill -0 "$E2E_PID" 2>/dev/null || e2e_fail "the program stopped"
}

# rd_exit: Esc ends the program cleanly.
rd_exit() {
  e2e_key Escape
  e2e_wait_exit 10
  [ "$E2E_EXIT_CODE" = 0 ] || e2e_fail "the program exited with $E2E_EXIT_CODE"
}

# rd_position FILE: the text of a position file's one element.
rd_position() {
  [ -f "$1" ] || { echo ""; return 0; }
  sed -n 's:.*<[A-Za-z_]*>\(.*\)</[A-Za-z_]*>.*:\1:p' "$1" | tr -d '\r'
}
