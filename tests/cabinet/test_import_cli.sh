#!/usr/bin/env bash
# olvanti-import as its user meets it: the help, wrong command lines, input
# that cannot be imported (each with its exit status and a message naming
# the file and the reason), and the two imports writing their files, an
# existing output replaced whole and an input never overwritten.
#   test_import_cli.sh PATH_OF_OLVANTI_IMPORT
set -euo pipefail
tool=$(readlink -f "$1")
src=${OLVANTI_SOURCE_DIR:?}
work=$(mktemp -d "${TMPDIR:-/tmp}/olvanti-import-cli.XXXXXX")
trap 'rm -rf "$work"' EXIT
cd "$work"
cp -R "$src/tests/catalogue/data/mameimport" mame
cp -R "$src/tests/widgets/data/mamewah/basic" layout
failed=0

fail() {
  echo "FAIL: $*" >&2
  echo "  stdout: $(cat out.txt)" >&2
  echo "  stderr: $(cat err.txt)" >&2
  failed=1
}

# run STATUS ARGS...: runs the tool, expects that exit status.
run() {
  local want=$1
  shift
  local got=0
  "$tool" "$@" >out.txt 2>err.txt || got=$?
  [ "$got" -eq "$want" ] || fail "olvanti-import $*: exit $got, expected $want"
}

expect_in() {  # FILE TEXT
  grep -qF -- "$2" "$1" || fail "$1 lacks: $2"
}

run 0 --help
expect_in out.txt "olvanti-import mame [--name NAME] LISTXML OUT.xml"
expect_in out.txt "olvanti-import layout LAYOUT OUT.skn"
expect_in out.txt '"All Games"'
expect_in out.txt "unless --name gives another"

# Command lines that are wrong: the usage on standard error, status 2.
while IFS= read -r args; do
  # shellcheck disable=SC2086
  run 2 $args
  expect_in err.txt "usage: olvanti-import mame [--name NAME] LISTXML OUT.xml"
done <<'CASES'

mame
mame mame/games.xml
mame mame/games.xml a.xml extra
frob mame/games.xml a.xml
--help extra
mame --name
mame --name Mine
mame --name Mine mame/games.xml
mame --name Mine mame/games.xml a.xml extra
mame mame/games.xml --name Mine a.xml
layout --name Mine layout/layout.lay a.skn
CASES

# Input that gives no game list or skin: status 1, the file and the reason
# on standard error, no output written.
while IFS='|' read -r command input reason; do
  run 1 "$command" "$input" result.out
  expect_in err.txt "$input"
  expect_in err.txt "$reason"
  [ ! -e result.out ] || fail "$command $input wrote result.out"
done <<'CASES'
mame|mame/missing.xml|cannot be read
mame|mame/truncated.xml|not a well-formed XML document
mame|mame/wrong_root.xml|root element is "GameList", not "mame"
mame|mame/no_games.xml|holds no "game" nor "machine" element
mame|mame|cannot be read
layout|layout/missing.lay|cannot be read
layout|layout|cannot be read
layout|layout/readme.txt|is no MameWah layout
layout|mame/games.xml|is no MameWah layout
CASES

# Today's list into a game list; an existing output is replaced whole.
# Without --name the list still has a category name for the skins to show.
head -c 100000 /dev/zero | tr '\0' 'x' >games.xml
run 0 mame mame/machines.xml games.xml
expect_in out.txt "games.xml: 6 games"
expect_in games.xml "<Catagory_Name>All Games</Catagory_Name>"
expect_in games.xml "<m_gamename>zorblaxj</m_gamename>"
expect_in games.xml "<controls>vjoy2way</controls>"
expect_in games.xml "<orientation>vertical</orientation>"
expect_in games.xml "<Number_Of_Entries>6</Number_Of_Entries>"
grep -q xxxxxxxx games.xml && fail "games.xml keeps bytes of the file it replaced"

# --name gives the category name, as written (markup characters too).
run 0 mame --name "Arcade & <Vertical>" mame/machines.xml named.xml
expect_in named.xml "<Catagory_Name>Arcade &amp; &lt;Vertical&gt;</Catagory_Name>"

# A vertical game gives the same entry from the older lists (the screen as
# seen, 224 x 288) and from today's (rotate="90", 288 x 224 before it is
# turned).
entry() {  # FILE NAME: the game's entry, one field a line
  tr -d '\r' <"$1" | awk -v name="<m_gamename>$2</m_gamename>" \
    '/<Entry>/ { e = ""; keep = 0 } { e = e $0 "\n" } index($0, name) { keep = 1 } /<\/Entry>/ && keep { printf "%s", e; exit }'
}
run 0 mame mame/games.xml older.xml
older=$(entry older.xml zorblax)
today=$(entry games.xml zorblax)
[ -n "$older" ] && [ "$older" = "$today" ] ||
  fail "zorblax differs between the two forms: older [$older] today [$today]"
for field in "<xsize>224</xsize>" "<ysize>288</ysize>"; do
  grep -qF -- "$field" <<<"$today" || fail "zorblax from today's list lacks $field: $today"
done

# The input is never the output, however it is named.
before=$(sha1sum <mame/machines.xml)
run 1 mame mame/machines.xml ./mame/../mame/machines.xml
expect_in err.txt "is the input itself"
[ "$(sha1sum <mame/machines.xml)" = "$before" ] || fail "the input was overwritten"

# An output that cannot be written, and why.
run 1 mame mame/machines.xml no/such/dir/games.xml
expect_in err.txt "could not write no/such/dir/games.xml: No such file or directory"
mkdir -p limited
prlimit --fsize=200 -- "$tool" mame mame/machines.xml limited/games.xml >out.txt 2>err.txt &&
  fail "a write past the size limit succeeded"
expect_in err.txt "could not write limited/games.xml: File too large"
[ ! -e limited/games.xml ] || fail "a failed write left limited/games.xml"

# A layout into a skin: its images named by full path, so that the skin
# finds them wherever the front end runs; notes on the layout go to the
# log of the current directory, not of the layout's.
run 0 layout layout/layout.lay mine.skn
expect_in out.txt "mine.skn: a skin of 800x600"
expect_in mine.skn "<FixedFileName>$work/layout/MAINBG.PNG</FixedFileName>"
expect_in mine.skn "<FixedFileName>$work/layout/ART1.PNG</FixedFileName>"
expect_in olvanti.log 'names the font "Arial", not a font file'
[ ! -e layout/olvanti.log ] || fail "the log went to the layout's directory"

exit "$failed"
