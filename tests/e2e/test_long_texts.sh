#!/usr/bin/env bash
# Texts of 10 MB: a category name, and a game whose name and description
# are that long. The program reaches its menu, shows what fits of them,
# answers Down, Up and Esc as with any list and leaves the owner's files as
# they were; the list's cache, which holds texts of at most 1023 bytes, is
# not written for such a list. A cache that holds a longer text (5 MB) is
# taken for damaged: the list comes from its file and the cache is made
# again. The texts' elements are left-, right- and centre-aligned.
source "$(dirname "$0")/readerssupport.sh" "$1"

LIST="$E2E_START/lists/long.xml"
CACHE="$E2E_START/lists/long.bls"

# lt_list CATEGORY_BYTES GAME_BYTES: the list, with a category name and the
# first game's name and description of about that many bytes (0: short).
lt_list() {
  python3 - "$LIST" "$1" "$2" <<'EOF'
import sys
path, category, game = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
def text(words, size, short):
    return (words * (size // len(words) + 1))[:size] if size else short
line = lambda e, v: "<%s>%s</%s>\r\n" % (e, v, e)
entry = lambda name, description: ("<Entry>\r\n" + line("m_gamename", name)
                                   + line("m_description", description) + "</Entry>\r\n")
with open(path, "w", newline="") as out:
    out.write("<GameList>\r\n" + line("Catagory_Name", text("Category of a long name ", category, "Short"))
              + "<Catagory_Image/>\r\n" + line("Number_Of_Entries", 3) + line("Version", 2))
    out.write(entry(text("longname", game, "first"), text("A game of a long description ", game, "Game first")))
    out.write(entry("second", "Game second") + entry("third", "Game third"))
    out.write("</GameList>\r\n")
EOF
  touch -d '-1 hour' "$LIST"
}

# lt_align ELEMENT ALIGNMENT: that text element of the plain skin aligned so.
lt_align() {
  python3 - "$E2E_START/skins/plain/plain.skn" "$1" "$2" <<'EOF'
import re, sys
path, name, alignment = sys.argv[1:]
skin = open(path, newline="").read()
at = skin.index("<Name>%s</Name>" % name)
end = skin.index("</Element>", at)
element = re.sub(r"<Alignment>\d+</Alignment>", "<Alignment>%s</Alignment>" % alignment, skin[at:end])
open(path, "w", newline="").write(skin[:at] + element + skin[end:])
EOF
}

# lt_drawn SHOT Y: the skin's text row at that height holds more than its
# background colour.
lt_drawn() {
  local colours
  colours=$(/usr/bin/convert "$E2E_DIR/$1.png" -crop "600x30+20+$2" +repage -format %k info:)
  [ "$colours" -gt 1 ] || e2e_fail "$1: nothing drawn in the text row at y=$2"
}

lt_setup() {
  rd_setup
  rd_map
  rd_ocf 1 0='emus\first.emu'
  rd_emu emus/first.emu First 'lists\long.xml'
  lt_align GAME_DESCRIPTION 2
  lt_align CATAGORY_TEXT 1
}

# --- the category name and the first game's name and description 10 MB ---
lt_setup
lt_list $((10 * 1024 * 1024)) $((10 * 1024 * 1024))
rd_keep "$LIST" "$E2E_START/config/olvanti.ocf" "$E2E_START/emus/first.emu" \
  "$E2E_START/skins/plain/plain.skn" "$E2E_START/config/inputs.evt"
rd_start
e2e_shot_settled first
lt_drawn first 45   # the description
lt_drawn first 165  # the category name
rd_moves
e2e_key Down
rd_exit
e2e_wait_log ' : shutting down'
e2e_wait_log 'lists\long.bls not written: a text is longer than the 1023 bytes a cache holds'
[ ! -e "$CACHE" ] || e2e_fail "a cache was written for texts it cannot hold"
[ "$(rd_position "$E2E_START/lists/LONG.nfo")" = second ] ||
  e2e_fail "lists\\LONG.nfo holds '$(rd_position "$E2E_START/lists/LONG.nfo" | head -c 80)', expected second"
rd_kept

# The next start reads the list file again and comes back to its game.
rd_start
e2e_shot_settled again
lt_drawn again 165
rd_exit
e2e_wait_log ' : shutting down'
rd_kept

# --- a cache, current for its list, whose category name is 5 MB ---
lt_setup
lt_list 0 0
rd_start
rd_exit
[ -s "$CACHE" ] || e2e_fail "the short list got no cache"
python3 - "$CACHE" <<'EOF'
import sys
path = sys.argv[1]
data = open(path, "rb").read()
stamp = data.index(b"\0") + 1
name = data.index(b"\0", stamp)
assert data[stamp:name] == b"Short", data[stamp:name]
open(path, "wb").write(data[:stamp] + b"Cached name " * (5 * 1024 * 1024 // 12) + data[name:])
EOF
rd_keep "$LIST" "$E2E_START/config/olvanti.ocf" "$E2E_START/emus/first.emu"
rd_start
e2e_wait_log 'lists\long.bls is damaged'
e2e_assert_log_order 'lists\long.bls is damaged' 'load gamelist 9' 'load gamelist 14'
rd_moves
rd_exit
e2e_wait_log ' : shutting down'
[ "$(stat -c %s "$CACHE")" -lt 4096 ] || e2e_fail "the damaged cache was not made again ($(stat -c %s "$CACHE") bytes)"
grep -qa 'Short' "$CACHE" || e2e_fail "the cache made again lacks the list's category name"
rd_kept
echo "long texts: ok"
