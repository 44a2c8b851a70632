#!/usr/bin/env bash
# The built-in screensaver after one idle second: the skin's "ScreenSaver"
# screen (blue background) replaces "Main" (grey), a new random game comes
# every 5 seconds, and a key brings back "Main" with the game that was
# current before.
source "$(dirname "$0")/launch_common.sh" "$1"

launch_setup
sed -i 's|<Screensaverdelay>600</Screensaverdelay>|<Screensaverdelay>1</Screensaverdelay>|' \
  "$E2E_START/config/olvanti.ocf"
# Sixty games with descriptions of their own, so that a random move shows
# another text nearly every time.
{
  printf '<GameList>\n<Catagory_Name>Many</Catagory_Name>\n<Catagory_Image/>\n'
  printf '<Number_Of_Entries>60</Number_Of_Entries>\n<Version>2</Version>\n'
  for i in $(seq -w 0 59); do
    printf '<Entry>\n<m_gamename>game%s</m_gamename>\n<m_description>Game number %s</m_description>\n</Entry>\n' "$i" "$i"
  done
  printf '</GameList>\n'
} >"$E2E_START/lists/first.xml"

grey="64,64,64"
blue="0,0,160"
n=0
shot() { n=$((n + 1)); e2e_shot "s$n"; }
# The description's rectangle of the last shot, as a checksum.
text_sum() { /usr/bin/convert "$E2E_DIR/s$n.png" -crop 600x40+20+40 -depth 8 rgb:- | md5sum | cut -c1-32; }
background() { e2e_pixel "s$n" 630 470; }

e2e_start
shot
[ "$(background)" = "$grey" ] || e2e_fail "the menu was not on screen first: $(background)"
cp "$E2E_DIR/s$n.png" "$E2E_DIR/menu.png"

# Within a few seconds of idling, the screensaver's screen.
deadline=$((SECONDS + 15))
until shot; [ "$(background)" = "$blue" ]; do
  [ $SECONDS -le $deadline ] || e2e_fail "the screensaver screen did not appear: $(background)"
  sleep 0.1
done

# Watch the game change for at least 16 s. The program times its moves on
# its own clock, 5 s apart; screenshots on a busy machine come late and
# unevenly, so their times say nothing about when a move happened. What
# holds however late they come: over the span watched, the program made at
# least two moves it could show (three are due in 16 s, and a random move
# lands on the same game only once in 60) and never more than one per 5 s
# of that span, plus the one it may have been about to make at its start.
last_sum=$(text_sum)
changes=0
start=$EPOCHREALTIME
end=$((SECONDS + 16))
while [ $SECONDS -lt $end ]; do
  sleep 0.2
  shot
  [ "$(background)" = "$blue" ] || e2e_fail "the screensaver ended without input"
  sum=$(text_sum)
  if [ "$sum" != "$last_sum" ]; then
    changes=$((changes + 1))
    last_sum=$sum
  fi
done
most=$(awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { print int((b - a) / 5) + 1 }')
[ "$changes" -ge 2 ] || e2e_fail "the game changed $changes times in 16 s"
[ "$changes" -le "$most" ] || e2e_fail "the game changed $changes times, more than once per 5 s"

# A key the event map does not use: "Main" again, with the first game.
e2e_find_window
E2E_GAP=0.05 e2e_key a
deadline=$((SECONDS + 15))
until e2e_shot after_key; [ "$(pixels_differing menu after_key)" = 0 ]; do
  [ $SECONDS -le $deadline ] || same_screen menu after_key
  sleep 0.1
done

kill -0 "$E2E_PID" || e2e_fail "the program stopped"
e2e_stop
echo "screensaver: ok"
