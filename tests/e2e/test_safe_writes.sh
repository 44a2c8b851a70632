#!/usr/bin/env bash
# The owner's files are never lost. ADD_TO_FAVORITES (V) with the save
# failing in each way the host can make it fail (the program killed in the
# middle, a file-size limit, a full disk, a read-only directory): the old
# favourites file stays byte for byte and, where the program goes on, no
# temporary file is left and the failure is logged. Favourites files the
# list reader would not read whole are left as they are; another tool's
# stays valid XML; a linked one stays a link; what a killed save left is
# removed by the next. The emulator is remembered when the drive has no
# config directory.
source "$(dirname "$0")/../navigation/navsupport.sh" "$1"
NAV_FIXTURE="$OLVANTI_SOURCE_DIR/tests/navigation/data/e2e"

SW_MOUNTS=()
sw_cleanup() {
  local rc=$? m
  e2e_stop
  for m in "${SW_MOUNTS[@]}"; do umount -l "$m" 2>/dev/null || true; done
  (exit "$rc")
  e2e_cleanup
}
trap sw_cleanup EXIT

FAVS="$E2E_START/lists/favorite.xml"

# sw_entry name tag [padding]: one entry holding a field of another tool.
sw_entry() {
  printf '<%s>\r\n<m_gamename>%s</m_gamename>\r\n<m_notes>notes of %s%s</m_notes>\r\n</%s>\r\n' \
    "$2" "$1" "$1" "${3:-}" "$2"
}

# sw_list root header entries: a favourites file of that shape.
sw_list() {
  printf '<%s>\r\n<Catagory_Name>Favourites</Catagory_Name>\r\n<Catagory_Image/>\r\n%s%s</%s>\r\n' \
    "$1" "$2" "$3" "$1"
}

COUNT3=$'<Number_Of_Entries>3</Number_Of_Entries>\r\n'
V2=$'<Version>2</Version>\r\n'
THREE="$(sw_entry mine1 Entry)$(sw_entry mine2 Entry)$(sw_entry mine3 Entry)"

# A fresh start directory whose favourites file holds the given text, and a
# copy of it to compare with.
sw_setup() {
  nav_setup
  printf '%s' "$1" >"$FAVS"
  cp "$FAVS" "$E2E_DIR/before.xml"
}

sw_expect_unchanged() {
  cmp -s "$E2E_DIR/before.xml" "$FAVS" || e2e_fail "$1: favorite.xml was changed"
}

# Nothing but favorite.xml itself may be left of its save in lists.
sw_expect_no_temporary() {
  local left
  left=$(ls -A "$E2E_START/lists" | grep -F 'favorite.xml.tmp' || true)
  [ -z "$left" ] || e2e_fail "$1: temporary file left: $left"
}

# sw_press key check...: presses the key until the check holds. On a busy
# machine a press can be lost (the first one after the start most of all);
# a press that had its effect shows it within seconds, so one without any
# after five is pressed again, three times at most.
sw_press() {
  local key=$1 try deadline
  shift
  for try in 1 2 3; do
    e2e_key "$key"
    deadline=$((SECONDS + 5))
    while [ $SECONDS -le $deadline ]; do
      "$@" && return 0
      sleep 0.05
    done
  done
  e2e_fail "pressing $key never had its effect: $*"
}

sw_logged() { grep -qF -- "$1" "$E2E_START/olvanti.log" 2>/dev/null; }
sw_listed() { grep -qF "<m_gamename>$1</m_gamename>" "$FAVS" 2>/dev/null; }
sw_gone() { ! kill -0 "$E2E_PID" 2>/dev/null; }
sw_shows_another() {  # sw_shows_another shot: the screen differs from it
  e2e_shot now
  [ "$(nav_pixels "$1")" != "$(nav_pixels now)" ]
}

# EXIT's key ends the program cleanly.
sw_exit() {
  sw_press Escape sw_gone
  nav_expect_clean_exit
}

# --- favourites the reader would not take whole are left as they are ---
shape_names=("count below the entries" "no count" "another root" "numbered with a gap")
shape_texts=(
  "$(sw_list GameList $'<Number_Of_Entries>1</Number_Of_Entries>\r\n'"$V2" "$THREE")"
  "$(sw_list GameList "$V2" "$THREE")"
  "$(sw_list Gamelist "$COUNT3$V2" "$THREE")"
  "$(sw_list GameList "$COUNT3"$'<Version>1</Version>\r\n' "$(sw_entry mine1 Entry_0)$(sw_entry mine2 Entry_1)$(sw_entry mine3 Entry_3)")"
)
shape_reasons=("a reader would take 1 of its 3 entries" "it has no Number_Of_Entries"
  "its root element is not GameList" "a reader would take 2 of its 3 entries")
for i in "${!shape_names[@]}"; do
  what=${shape_names[$i]} text=${shape_texts[$i]} reason=${shape_reasons[$i]}
  sw_setup "$text"
  nav_start
  sw_press v sw_logged "Left lists\\favorite.xml as it is, the game was not added to the favourites: $reason"
  sw_expect_unchanged "$what"
  sw_exit
  sw_expect_unchanged "$what, at exit"
done

# --- fields of other tools stay; the game comes last ---
sw_setup "$(sw_list GameList "$COUNT3$V2" "$THREE")"
nav_start
sw_press v sw_listed a01
sw_exit
for n in 1 2 3; do
  grep -qF "<m_notes>notes of mine$n</m_notes>" "$FAVS" || e2e_fail "the notes of mine$n were dropped"
done
[ "$(grep -o '<m_gamename>[^<]*' "$FAVS" | tr '\n' ' ')" = \
  "<m_gamename>mine1 <m_gamename>mine2 <m_gamename>mine3 <m_gamename>a01 " ] ||
  e2e_fail "favorite.xml does not list mine1, mine2, mine3, a01: $(cat "$FAVS")"
grep -qF '<Number_Of_Entries>4</Number_Of_Entries>' "$FAVS" || e2e_fail "the count was not raised to 4"
sw_expect_no_temporary "plain save"

# --- another tool's file (xmllint's, declared Latin-1) stays valid XML ---
nav_setup
cp "$OLVANTI_SOURCE_DIR/tests/navigation/data/othertools/xmllint-latin1.xml" "$FAVS"
cp "$FAVS" "$E2E_DIR/before.xml"
nav_start
sw_press v sw_listed a01
sw_exit
xmllint --noout "$FAVS" 2>"$E2E_DIR/xmllint.err" || e2e_fail "favorite.xml is no longer valid: $(cat "$E2E_DIR/xmllint.err")"
head -n 10 "$FAVS" | cmp -s - <(head -n 10 "$E2E_DIR/before.xml" | sed 's:<Number_Of_Entries>1<:<Number_Of_Entries>2<:') ||
  e2e_fail "the declaration or the entries before the new one were changed: $(head -n 10 "$FAVS")"
tail -n 3 "$FAVS" | cmp -s - <(tail -n 3 "$E2E_DIR/before.xml") || e2e_fail "what stood after the root was changed"

# --- an edit made by another program while the front end runs is kept ---
sw_setup "$(sw_list GameList "$COUNT3$V2" "$THREE")"
nav_start
printf '%s' "$(sw_list GameList $'<Number_Of_Entries>1</Number_Of_Entries>\r\n'"$V2" "$(sw_entry edited Entry)")" >"$FAVS"
sw_press v sw_listed a01
sw_exit
grep -qF '<m_gamename>edited</m_gamename>' "$FAVS" || e2e_fail "the edit made while running was lost"
! grep -qF '<m_gamename>mine1</m_gamename>' "$FAVS" || e2e_fail "the list read at start was written back"

# --- a linked favourites file stays a link ---
sw_setup "$(sw_list GameList "$COUNT3$V2" "$THREE")"
mkdir -p "$E2E_START/store"
mv "$FAVS" "$E2E_START/store/favorite.xml"
ln -s ../store/favorite.xml "$FAVS"
nav_start
sw_press v sw_listed a01
sw_exit
[ -L "$FAVS" ] || e2e_fail "favorite.xml is no longer a link"
grep -qF '<m_gamename>mine3</m_gamename>' "$E2E_START/store/favorite.xml" || e2e_fail "the link's target lost an entry"
grep -qF '<m_gamename>a01</m_gamename>' "$E2E_START/store/favorite.xml" || e2e_fail "the link's target was not updated"

# --- killed in the middle of the save ---
sw_setup "$(sw_list GameList "$COUNT3$V2" "$THREE")"
export OLVANTI_KILL_AT_SAVE=favorite.xml
nav_start
unset OLVANTI_KILL_AT_SAVE
sw_press v sw_gone
e2e_wait_exit 10
[ "$E2E_EXIT_CODE" -eq 137 ] || e2e_fail "the program ended with $E2E_EXIT_CODE, not by SIGKILL"
sw_expect_unchanged "killed while saving"
# Its temporary file is left; the next save of the file removes it.
ls -A "$E2E_START/lists" | grep -qF '.favorite.xml.tmp' || e2e_fail "the killed save left no temporary file"
nav_start
sw_press v sw_listed a01
sw_expect_no_temporary "the save after the killed one"
sw_exit

# A failed save of the favourites: the file stays, no temporary file is
# left, one line names the file in both forms and the reason, and the
# program goes on to a clean exit.
sw_expect_failed_save() {
  local what=$1 reason=$2
  sw_press v sw_logged "Could not save lists\\favorite.xml ($FAVS): $reason"
  sw_expect_unchanged "$what"
  sw_expect_no_temporary "$what"
  sw_exit
  sw_expect_unchanged "$what, at exit"
}

# --- a file-size limit (SIGXFSZ), which the log file is under too ---
# The favourites file is larger than the limit, the log stays well below.
big=""
for n in 1 2 3; do big+=$(sw_entry "mine$n" Entry "$(head -c 20000 /dev/zero | tr '\0' 'x')"); done
sw_setup "$(sw_list GameList "$COUNT3$V2" "$big")"
limited="$E2E_DIR/limited.sh"
printf '#!/bin/sh\nexec prlimit --fsize=40000 -- "%s" "$@"\n' "$E2E_BIN" >"$limited"
chmod +x "$limited"
real_bin=$E2E_BIN
E2E_BIN=$limited
nav_start
E2E_BIN=$real_bin
sw_expect_failed_save "file-size limit" "File too large"

# --- a full disk and a read-only directory, where mounting is allowed ---
# sw_mount_lists options...: lists on a file system of its own.
sw_mount_lists() {
  mv "$E2E_START/lists" "$E2E_START/lists.src"
  mkdir "$E2E_START/lists"
  if ! mount "$@" "$E2E_START/lists" 2>"$E2E_DIR/mount.err"; then
    rmdir "$E2E_START/lists"
    mv "$E2E_START/lists.src" "$E2E_START/lists"
    return 1
  fi
  SW_MOUNTS+=("$E2E_START/lists")
}
sw_unmount_lists() {
  umount "$E2E_START/lists"
  unset 'SW_MOUNTS[-1]'
}

# The game position file is written at exit; its bytes (LF line ends) are
# not the ones the program would write, so any save of it would show.
sw_setup_with_position() {
  sw_setup "$(sw_list GameList "$COUNT3$V2" "$THREE")"
  printf '<current_game>a03</current_game>\n' >"$E2E_START/lists/ARCADE.nfo"
  cp "$E2E_START/lists/ARCADE.nfo" "$E2E_DIR/position.nfo"
}
sw_expect_position_kept() {
  local reason=$1
  sw_logged "Could not save lists\ARCADE.nfo ($E2E_START/lists/ARCADE.nfo): $reason" ||
    e2e_fail "the failed save of the game position file was not logged"
  cmp -s "$E2E_DIR/position.nfo" "$E2E_START/lists/ARCADE.nfo" || e2e_fail "ARCADE.nfo was changed"
}

sw_setup_with_position
if sw_mount_lists -t tmpfs -o size=256k tmpfs; then
  cp -R "$E2E_START/lists.src/." "$E2E_START/lists/"
  dd if=/dev/zero of="$E2E_START/lists/filler" bs=4k 2>/dev/null || true
  nav_start
  sw_expect_failed_save "full disk" "No space left on device"
  sw_expect_position_kept "No space left on device"
  sw_unmount_lists
else
  echo "SKIP full disk: cannot mount a tmpfs here: $(cat "$E2E_DIR/mount.err")"
fi

sw_setup_with_position
if sw_mount_lists --bind "$E2E_START/lists.src" &&
  mount -o remount,ro,bind "$E2E_START/lists" 2>"$E2E_DIR/mount.err"; then
  nav_start
  sw_expect_failed_save "read-only directory" "Read-only file system"
  sw_expect_position_kept "Read-only file system"
  sw_unmount_lists
else
  echo "SKIP read-only directory: cannot make a read-only bind mount here: $(cat "$E2E_DIR/mount.err")"
  [ "${#SW_MOUNTS[@]}" -eq 0 ] || sw_unmount_lists
fi

# --- the emulator is remembered on a drive without config ---
nav_setup
rm -rf "${E2E_DRIVE:?}/config"
nav_start
e2e_shot first
sw_press Shift_L sw_shows_another first
sw_exit
nav_expect_emulator 'emus\second.emu'
# The second run starts in the second emulator, so it saves that one again.
nav_start
sw_exit
nav_expect_emulator 'emus\second.emu'

# A drive where config cannot be made: logged, and the program goes on.
nav_setup
rm -rf "${E2E_DRIVE:?}/config"
if mount --bind "$E2E_DRIVE" "$E2E_DRIVE" 2>"$E2E_DIR/mount.err" && SW_MOUNTS+=("$E2E_DRIVE") &&
  mount -o remount,ro,bind "$E2E_DRIVE" 2>"$E2E_DIR/mount.err"; then
  nav_start
  sw_exit
  [ "$(e2e_log_count "Could not create directory \\config ($E2E_DRIVE/config): Read-only file system")" -ge 1 ] ||
    e2e_fail "the directory that could not be made was not logged"
  umount "$E2E_DRIVE"
  unset 'SW_MOUNTS[-1]'
else
  echo "SKIP read-only drive: $(cat "$E2E_DIR/mount.err")"
fi
mkdir -p "$E2E_DRIVE/config"
echo "safe writes: ok"
