#!/usr/bin/env bash
# Start-up of the real program under Xvfb with three emulators of one
# 40,000-game list each: every list read from its binary cache, and every
# list parsed from its XML (no cache there), beside the same start with
# lists of three games. The catalogue's share of a start is its time less
# that of the tiny start. Times come from the program's own log clock: from
# its first line to "Entering rendering loop", which the first frame
# follows. The three starts take turns in each round, so that a slow moment
# of the busy machine falls on all of them.
#   bench/start/bench_start.sh <olvanti binary>
# Targets: the catalogue's share at least 2.5 times smaller cached than
# parsed, and the whole cached start under 250 ms.
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/tests/e2e/harness.sh" "$1"

rounds=${START_ROUNDS:-7}
games=40000

# A demo start directory whose three emulators each have the one list
# named lists\emuN.xml.
make_start() {  # make_start <dir>
  mkdir -p "$1"
  cp -R "$root/demo/." "$1"/
  bash "$root/demo/setup.sh" "$1" "$(dirname "$E2E_BIN")/demo/olvanti-demo-emu"
  local n
  for n in 1 2 3; do
    sed -e '/<GameCatagorys>/,/<\/GameCatagorys>/c\<GameCatagorys>\n<ListCount>1</ListCount>\n<GameCatagorys0>lists\\emu'"$n"'.xml</GameCatagorys0>\n</GameCatagorys>' \
      -e "s|<EmulatorDisplayName>.*</EmulatorDisplayName>|<EmulatorDisplayName>Emulator $n</EmulatorDisplayName>|" \
      "$root/demo/emulators/arcade.emu" >"$1/emulators/emu$n.emu"
  done
  sed -i -e '/<Emulators>/,/<\/Emulators>/c\<Emulators>\n<ListCount>3</ListCount>\n<Emulators0>emulators\\emu1.emu</Emulators0>\n<Emulators1>emulators\\emu2.emu</Emulators1>\n<Emulators2>emulators\\emu3.emu</Emulators2>\n</Emulators>' \
    "$1/config/olvanti.ocf"
}

# A game list of the given number of games, every field of a typical length.
write_list() {  # write_list <file> <games>
  python3 - "$1" "$2" <<'EOF'
import sys
path, count = sys.argv[1], int(sys.argv[2])
line = lambda e, v: "<%s>%s</%s>\r\n" % (e, v, e)
with open(path, "w", newline="") as out:
    out.write("<GameList>\r\n" + line("Catagory_Name", "Everything") + line("Catagory_Image", "")
              + line("Number_Of_Entries", count) + line("Version", 2))
    for i in range(count):
        out.write("<Entry>\r\n" + line("m_gamename", "game%d" % i)
                  + line("m_description", "Some Arcade Game Title %d (World, revision B)" % i)
                  + line("m_manufacturer", "Manufacturer Co., Ltd.") + line("m_cloneof", "parent%d" % i)
                  + line("m_catinfo", "Shooter / Flying Vertical") + line("year", 1980 + i % 30)
                  + line("orientation", "vertical") + line("screentype", "raster") + line("xsize", 224)
                  + line("ysize", 288) + line("controls", "joy8way") + line("NOSP", 2) + line("MNOP", 1)
                  + line("Gameplay", "Alternating") + line("ControlLayout", "8-way joystick, 2 buttons")
                  + line("DriverStatus", "good") + line("Emulator", "") + line("RomParms", "") + "</Entry>\r\n")
    out.write("</GameList>\r\n")
EOF
}

tiny="$E2E_DIR/tiny"
big="$E2E_DIR/big"
make_start "$tiny"
make_start "$big"
write_list "$E2E_DIR/big.xml" "$games"
write_list "$E2E_DIR/tiny.xml" 3
for n in 1 2 3; do
  cp "$E2E_DIR/tiny.xml" "$tiny/lists/emu$n.xml"
  cp "$E2E_DIR/big.xml" "$big/lists/emu$n.xml"
done
# Changed a while ago, as lists are at start-up: a list changed within the
# last two seconds gets no cache.
touch -d '1 hour ago' "$tiny"/lists/*.xml "$big"/lists/*.xml

# One start in a directory; prints its time on the log clock, in ms.
start_once() {  # start_once <dir>
  E2E_START=$1
  rm -f "$E2E_START/olvanti.log"
  e2e_start
  e2e_stop
  awk '/Log System initted/ && !begin { begin = $1 }
       /Entering rendering loop/ { end = $1 }
       END { if (begin == "" || end == "") exit 1; printf "%.1f\n", (end - begin) / 1000 }' "$E2E_START/olvanti.log"
}

cached_start() { [ -f "$big/lists/emu1.bls" ] || start_once "$big" >/dev/null; start_once "$big"; }
parsed_start() { rm -f "$big"/lists/*.bls; start_once "$big"; }
tiny_start() { start_once "$tiny"; }

# One display for every start: each runs in a command substitution.
e2e_start_x
# Untimed: the caches of both directories written, files in the page cache.
start_once "$tiny" >/dev/null && start_once "$big" >/dev/null || e2e_fail "the program did not start"
grep -q "load gamelist 12" "$big/olvanti.log" || e2e_fail "the large lists were not parsed"

results="$E2E_DIR/rounds"
: >"$results"
for round in $(seq 1 "$rounds"); do
  case $((round % 3)) in
    0) order="tiny parsed cached" ;;
    1) order="parsed cached tiny" ;;
    *) order="cached tiny parsed" ;;
  esac
  declare -A took=()
  for kind in $order; do
    took[$kind]=$("${kind}_start") || e2e_fail "a $kind start did not reach the rendering loop"
    if [ "$kind" = cached ] && grep -q "load gamelist 9" "$big/olvanti.log"; then
      e2e_fail "a cached start parsed a list"
    fi
  done
  echo "${took[tiny]} ${took[parsed]} ${took[cached]}" >>"$results"
  unset took
done

awk -v games="$games" -v rounds="$rounds" '
  function median(a, n,   i, j, t) {
    for (i = 2; i <= n; ++i) { t = a[i]; for (j = i - 1; j > 0 && a[j] > t; --j) a[j + 1] = a[j]; a[j + 1] = t }
    return n % 2 ? a[(n + 1) / 2] : (a[n / 2] + a[n / 2 + 1]) / 2
  }
  { tiny[NR] = $1; parsed[NR] = $2; cached[NR] = $3
    sp[NR] = $2 - $1; sc[NR] = $3 - $1; ratio[NR] = sc[NR] > 0 ? sp[NR] / sc[NR] : 1e9 }
  END {
    for (i = 1; i <= NR; ++i) printf "round %d: tiny %.1f ms, parsed %.1f ms, cached %.1f ms\n", i, tiny[i], parsed[i], cached[i]
    r = median(ratio, NR); p = median(sp, NR); c = median(sc, NR); w = median(cached, NR); t = median(tiny, NR)
    printf "whole start to the rendering loop, medians: cached %.1f ms, parsed %.1f ms, tiny lists %.1f ms\n", w, median(parsed, NR), t
    printf "RESULT start, 3 x %d games, catalogue share: cached vs parsed | %.1f ms vs %.1f ms: %.1fx smaller (%d rounds) | target at least 2.5x smaller | %s\n",
      games, c, p, r, rounds, (r >= 2.5 ? "met" : "missed")
    printf "RESULT start, 3 x %d games, whole cached start to the rendering loop | %.1f ms (%d rounds) | target under 250 ms | %s\n",
      games, w, rounds, (w < 250 ? "met" : "missed")
  }' "$results"
