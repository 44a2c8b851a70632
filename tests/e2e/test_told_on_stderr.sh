#!/usr/bin/env bash
# What keeps a cabinet from working is said on the standard error the
# program was started with, one line each, and in the log: no main
# configuration, one that cannot be read or names no emulator, no emulator
# that loaded, a skin that is missing, does not parse, is not named or holds
# no screen, a list made from ROM paths that found no game (its paths as
# configured and as the host sees them, and its extensions), and a start
# directory where the log cannot be written. A cabinet that works says
# nothing there.
source "$(dirname "$0")/readerssupport.sh" "$1"

TS_MOUNTED=""
ts_cleanup() {
  local rc=$?
  e2e_stop
  [ -z "$TS_MOUNTED" ] || umount -l "$TS_MOUNTED" 2>/dev/null || true
  chmod u+w "$E2E_START" 2>/dev/null || true
  (exit "$rc")
  e2e_cleanup
}
trap ts_cleanup EXIT

# ts_cabinet: a start directory that works: one emulator, its list of two
# games and the plain skin.
ts_cabinet() {
  rd_setup
  rd_map
  rd_list "$E2E_START/lists/arcade.xml" Arcade pacman galaga
  rd_emu 'emus/arcade.emu' Arcade 'lists\arcade.xml'
  rd_ocf 1 '0=emus\arcade.emu'
}

# ts_skin file skin: an emulator like the working one, with that skin.
ts_skin() {
  rd_emu "emus/$1" "$1" 'lists\arcade.xml'
  SKIN=$2 perl -pi -e 's|<Skinfile>.*</Skinfile>|<Skinfile>$ENV{SKIN}</Skinfile>|' "$E2E_START/emus/$1"
}

# ts_generated file rompath...: an emulator without categories, its list
# made from the ROM paths; its extensions zip and the bare name.
ts_generated() {
  local file=$1 paths="" i=0 dir
  shift
  for dir in "$@"; do
    paths+="<RomPaths$i>$dir</RomPaths$i>"
    i=$((i + 1))
  done
  rd_emu "emus/$file" "$file"
  PATHS="<ListCount>$#</ListCount>$paths" perl -0pi -e 's|<RomPaths>.*?</RomPaths>|<RomPaths>$ENV{PATHS}</RomPaths>|s;
    s|<RomExtensions>.*?</RomExtensions>|<RomExtensions><ListCount>2</ListCount><RomExtensions0>zip</RomExtensions0><RomExtensions1/></RomExtensions>|s' \
    "$E2E_START/emus/$file"
}

# ts_expect case line...: started in the prepared directory, the program
# runs its loop, and its standard error holds exactly these lines, each of
# which the log holds too (without the program's name).
ts_expect() {
  local case=$1 expected got line
  shift
  rd_start
  kill -0 "$E2E_PID" || e2e_fail "$case: the program stopped"
  e2e_stop
  got=$(cat "$E2E_DIR/stderr")
  expected=$(if [ "$#" -gt 0 ]; then printf '%s\n' "$@"; fi)
  [ "$got" = "$expected" ] || e2e_fail "$case: standard error holds:
$got
expected:
$expected"
  for line in "$@"; do
    grep -qF -- " : ${line#olvanti: }" "$E2E_START/olvanti.log" || e2e_fail "$case: the log lacks: $line"
  done
}

# --- a cabinet that works says nothing on standard error ---
ts_cabinet
ts_expect "working cabinet"

# --- the main configuration ---
ts_cabinet
rm "$E2E_START/config/olvanti.ocf"
ts_expect "no main configuration" \
  "olvanti: no main configuration: $E2E_START/config/olvanti.ocf was not found, so there is no emulator to list"

ts_cabinet
printf '<Olvanti>\n<Version>2</Version>\n<Emulators>\n' >"$E2E_START/config/olvanti.ocf"
rd_start
e2e_stop
grep -qE "^olvanti: no main configuration: $E2E_START/config/olvanti.ocf could not be read \(.+\), so there is no emulator to list\$" \
  "$E2E_DIR/stderr" || e2e_fail "a damaged main configuration was not told: $(cat "$E2E_DIR/stderr")"
[ "$(wc -l <"$E2E_DIR/stderr")" -eq 1 ] || e2e_fail "a damaged main configuration told more: $(cat "$E2E_DIR/stderr")"

ts_cabinet
rd_ocf 0
ts_expect "no emulator named" \
  "olvanti: the main configuration $E2E_START/config/olvanti.ocf names no emulator, so there is nothing to list"

# --- no emulator that loaded ---
ts_cabinet
printf '<Emulator>\n<Version>1</Version>\n<RomPaths>\n' >"$E2E_START/emus/broken.emu"
rd_ocf 2 '0=emus\gone.emu' '1=emus\broken.emu'
ts_expect "no emulator loaded" \
  "olvanti: no emulator could be loaded, so there is nothing to list: emus\\gone.emu ($E2E_START/emus/gone.emu: not found), emus\\broken.emu ($E2E_START/emus/broken.emu: could not be read; see olvanti.log)"

# --- skins that cannot be loaded, a list made from ROM paths without a
# game, one line each; the emulator that loads whole says nothing ---
ts_cabinet
printf '<Skin_Definition>\n<Version>2</Version>\n<ScreenList>\n' >"$E2E_START/skins/bad.skn"
printf '<Skin_Definition>\n<Version>2</Version>\n<XRes>640</XRes>\n<YRes>480</YRes>\n</Skin_Definition>\n' \
  >"$E2E_START/skins/screenless.skn"
ts_skin noskin.emu 'skins\gone.skn'
ts_skin badskin.emu 'skins\bad.skn'
ts_skin unnamed.emu ''
ts_skin screenless.emu 'skins\screenless.skn'
mkdir -p "$E2E_DRIVE/games"
ts_generated generated.emu 'roms\none' '\games'
rd_ocf 6 '0=emus\arcade.emu' '1=emus\noskin.emu' '2=emus\badskin.emu' '3=emus\unnamed.emu' \
  '4=emus\screenless.emu' '5=emus\generated.emu'
ts_expect "skins and generated list" \
  "olvanti: emus\\noskin.emu: its skin skins\\gone.skn ($E2E_START/skins/gone.skn) was not found, so nothing is shown for it" \
  "olvanti: emus\\badskin.emu: its skin skins\\bad.skn ($E2E_START/skins/bad.skn) could not be read (see olvanti.log), so nothing is shown for it" \
  "olvanti: emus\\unnamed.emu names no skin, so nothing is shown for it" \
  "olvanti: emus\\screenless.emu: its skin skins\\screenless.skn ($E2E_START/skins/screenless.skn) holds no screen, so nothing is shown for it" \
  "olvanti: emus\\generated.emu: no game found in its ROM paths \"roms\\none\" ($E2E_START/roms/none: not found), \"\\games\" ($E2E_DRIVE/games: empty); ROM extensions \"zip\", \"\""

# A ROM path holding a file gives a game: nothing is said.
touch "$E2E_DRIVE/games/pacman.zip"
rd_ocf 1 '0=emus\generated.emu'
ts_expect "generated list with a game"
rm -rf "${E2E_DRIVE:?}/games"

# --- a start directory where the log cannot be written ---
# Root writes through permissions: a read-only bind mount stands in for a
# read-only medium; without root the directory's permissions do.
ts_cabinet
ro=""
if [ "$(id -u)" -ne 0 ]; then
  chmod a-w "$E2E_START" && ro="permissions"
elif mount --bind "$E2E_START" "$E2E_START" 2>"$E2E_DIR/mount.err"; then
  TS_MOUNTED=$E2E_START
  mount -o remount,ro,bind "$E2E_START" 2>"$E2E_DIR/mount.err" && ro="mount"
fi
if [ -z "$ro" ]; then
  echo "SKIP unwritable start directory: cannot make one here: $(cat "$E2E_DIR/mount.err" 2>/dev/null)"
else
  reason="Read-only file system"
  [ "$ro" = mount ] || reason="Permission denied"
  [ -n "$E2E_XVFB_PID" ] || e2e_start_x
  (cd "$E2E_START" && exec "$E2E_BIN" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr") &
  E2E_PID=$!
  # Without a log, the window tells that the program came up.
  e2e_find_window
  sleep 0.3
  kill -0 "$E2E_PID" || e2e_fail "the program stopped in an unwritable start directory"
  e2e_stop
  expected="olvanti: cannot write the log $E2E_START/olvanti.log ($reason): this run leaves no record, and the positions and favourites it saves beside the log may be lost"
  [ "$(grep -cxF -- "$expected" "$E2E_DIR/stderr")" -eq 1 ] ||
    e2e_fail "the unwritable start directory was not told once: $(cat "$E2E_DIR/stderr")"
  [ ! -e "$E2E_START/olvanti.log" ] || e2e_fail "a log appeared in the unwritable start directory"
  if [ -n "$TS_MOUNTED" ]; then
    umount "$TS_MOUNTED"
    TS_MOUNTED=""
  else
    chmod u+w "$E2E_START"
  fi
fi
# --- a named pipe where the log belongs, with nobody reading it ---
# Opening it to write would wait for a reader for ever: it is told as a log
# that cannot be written, and the program runs and answers its keys.
ts_cabinet
rm -f "$E2E_START/olvanti.log"
mkfifo "$E2E_START/olvanti.log"
[ -n "$E2E_XVFB_PID" ] || e2e_start_x
(cd "$E2E_START" && exec "$E2E_BIN" >"$E2E_DIR/stdout" 2>"$E2E_DIR/stderr") &
E2E_PID=$!
e2e_find_window
# Without a log nothing tells when the keys are read: Esc is pressed until
# the program is gone, a bounded number of times.
for try in 1 2 3 4 5 6 7 8 9 10; do
  e2e_key Escape
  kill -0 "$E2E_PID" 2>/dev/null || break
done
e2e_wait_exit 15
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "with a pipe for its log the program exited with $E2E_EXIT_CODE: $(cat "$E2E_DIR/stderr")"
expected="olvanti: cannot write the log $E2E_START/olvanti.log (a named pipe or socket, not a regular file): this run leaves no record, and the positions and favourites it saves beside the log may be lost"
[ "$(grep -cxF -- "$expected" "$E2E_DIR/stderr")" -eq 1 ] ||
  e2e_fail "the pipe in the log's place was not told once: $(cat "$E2E_DIR/stderr")"
[ -p "$E2E_START/olvanti.log" ] || e2e_fail "the pipe in the log's place was replaced"
echo "told on stderr: ok"
