#!/usr/bin/env bash
# Generates the demo's skin and catalogue: the skin file and its background,
# the emulator's logo, a snap and a marquee for every invented game, the
# control icons, the game lists, the emulator definition and the main
# configuration. Everything is drawn here with ImageMagick; fonts are
# Debian's DejaVu. The output is committed, so the demo needs none of this
# at run time: run it again only to change the demo.
#
#   demo/make_skin.sh            # rewrites the files below demo/
set -euo pipefail
demo=$(cd "$(dirname "$0")" && pwd)
convert=/usr/bin/convert
font=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
bold=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

# PNGs without time stamps, so that a run changes only what it draws.
save() {  # save <output> <convert arguments...>
  local out=$1
  shift
  "$convert" "$@" -strip -define png:exclude-chunks=date,time "PNG24:$out"
}

# Text files of the system end every line in CR LF.
crlf() {
  sed 's/$/\r/' >"$1"
}

# name|description|manufacturer|year|cloneof|controls|category|sky|ground|motif
games=(
  "starhop|Star Hopper|Nimbus Works|1982||joy8way|shooters|#0b1030|#3a2a6a|stars"
  "tunnelrun|Tunnel Runner|Quasar Games|1983||joy4way|maze|#101a10|#2f6b2f|tunnel"
  "brickstorm|Brick Storm|Pixelforge|1984||dial|puzzle|#2a0f0f|#8a3b1b|bricks"
  "moonmole|Moon Mole|Nimbus Works|1981||joy4way|maze|#05051a|#6b6b7a|moon"
  "skyrail|Sky Rail Rally|Orbital Arts|1986||joy2way-horiz|racing|#3a7bd5|#4a4a4a|rail"
  "lilyleap|Lily Leap|Quasar Games|1982||joy4way|action|#0f3d5c|#1f7a3a|lily"
  "gemdiver|Gem Diver|Pixelforge|1985||joy8way|action|#002b4d|#c2a35a|gems"
  "robrumble|Robot Rumble|Orbital Arts|1987||joy8way|fighting|#3b0a3b|#5a5a5a|robots"
  "robrumblej|Robot Rumble (Japan)|Orbital Arts|1987|robrumble|joy8way|fighting|||"
  "polarpanic|Polar Panic|Nimbus Works|1988||trackball|puzzle|#bfe6ff|#ffffff|polar"
)

mkdir -p "$demo/skins/demo" "$demo/skins/shared/controls" "$demo/artwork/snaps" \
  "$demo/artwork/marquees" "$demo/artwork/logos" "$demo/lists" "$demo/emulators" "$demo/config"

# --- pictures -------------------------------------------------------------

# The background: a dark vertical gradient with framed panels where the
# logo, the marquee, the game's details and its snap go.
save "$demo/skins/demo/background.png" -size 640x480 gradient:'#1a2350-#05060f' \
  -fill '#ffffff18' -stroke '#8fa8ff' -strokewidth 2 \
  -draw 'roundrectangle 8,8 182,112 10,10' \
  -draw 'roundrectangle 196,8 632,112 10,10' \
  -draw 'roundrectangle 8,124 288,432 10,10' \
  -draw 'roundrectangle 296,124 632,376 10,10' \
  -stroke none -fill '#8fa8ff' -draw 'rectangle 0,446 640,448' \
  -font "$font" -pointsize 13 -fill '#8fa8ff' -annotate +14+468 'OLVANTI  demo skin'

save "$demo/artwork/logos/arcade.png" -size 320x120 gradient:'#ffcc33-#ff5522' \
  -fill '#1a2350' -draw 'roundrectangle 6,6 314,114 18,18' \
  -font "$bold" -pointsize 54 -fill '#ffcc33' -gravity center -annotate +0-8 'ARCADE' \
  -font "$font" -pointsize 18 -fill '#ffffff' -annotate +0+38 'invented classics'

# A snap: the game's sky and ground, a motif, its title and a score line.
draw_motif() {
  case $1 in
    stars) echo "-fill '#ffffff' -draw 'circle 100,80 102,80' -draw 'circle 400,60 403,60'
      -draw 'circle 520,150 522,150' -draw 'circle 250,200 252,200'
      -fill '#55ddff' -draw 'polygon 320,260 290,330 350,330'
      -fill '#ff4466' -draw 'circle 180,140 196,140' -draw 'circle 460,120 476,120'" ;;
    tunnel) echo "-fill none -stroke '#66ff66' -strokewidth 6
      -draw 'rectangle 120,120 520,400' -draw 'rectangle 200,180 440,350'
      -draw 'rectangle 270,230 370,310' -stroke none -fill '#ffee55' -draw 'circle 320,270 336,270'" ;;
    bricks) echo "-fill '#ff8844' -draw 'rectangle 60,80 160,110' -draw 'rectangle 170,80 270,110'
      -draw 'rectangle 280,80 380,110' -draw 'rectangle 390,80 490,110' -draw 'rectangle 500,80 580,110'
      -fill '#ffcc44' -draw 'rectangle 60,120 160,150' -draw 'rectangle 280,120 380,150'
      -draw 'rectangle 500,120 580,150' -fill '#ffffff' -draw 'circle 330,300 340,300'
      -fill '#88ccff' -draw 'rectangle 270,420 390,432'" ;;
    moon) echo "-fill '#ddddcc' -draw 'circle 480,130 540,130' -fill '#aaaa99' -draw 'circle 500,110 512,110'
      -fill '#c08040' -draw 'ellipse 200,390 60,30 0,360' -fill '#000000' -draw 'circle 215,380 220,380'" ;;
    rail) echo "-stroke '#dddddd' -strokewidth 5 -draw 'line 0,400 640,330' -draw 'line 0,440 640,370'
      -stroke none -fill '#ff3333' -draw 'rectangle 220,330 360,385' -fill '#ffffff'
      -draw 'rectangle 240,340 270,360' -draw 'rectangle 290,340 320,360'" ;;
    lily) echo "-fill '#33aa55' -draw 'ellipse 150,300 60,25 0,360' -draw 'ellipse 330,360 70,28 0,360'
      -draw 'ellipse 500,290 60,25 0,360' -fill '#88ff66' -draw 'circle 330,340 350,340'
      -fill '#000000' -draw 'circle 322,332 326,332' -draw 'circle 342,332 346,332'" ;;
    gems) echo "-fill '#33ffee' -draw 'polygon 160,250 190,220 220,250 190,300'
      -fill '#ff33aa' -draw 'polygon 420,300 450,270 480,300 450,350'
      -fill '#ffee33' -draw 'polygon 300,180 330,150 360,180 330,230'
      -fill '#ffffff' -draw 'circle 300,390 314,390'" ;;
    robots) echo "-fill '#aaaaaa' -draw 'rectangle 130,220 230,380' -draw 'rectangle 410,220 510,380'
      -fill '#ff3333' -draw 'rectangle 150,240 210,270' -fill '#33aaff' -draw 'rectangle 430,240 490,270'
      -fill '#ffee33' -draw 'polygon 300,300 340,260 330,300 360,300 310,350 320,310'" ;;
    polar) echo "-fill '#ffffff' -draw 'ellipse 320,420 320,60 0,360'
      -fill '#222222' -draw 'ellipse 320,320 40,55 0,360' -fill '#ffffff' -draw 'ellipse 320,330 25,40 0,360'
      -fill '#ff9922' -draw 'polygon 310,290 330,290 320,305'
      -fill '#88ccff' -draw 'polygon 100,380 140,300 180,380' -draw 'polygon 480,380 520,290 560,380'" ;;
  esac
}

make_snap() {
  local name=$1 title=$2 sky=$3 ground=$4 motif=$5
  eval "local shapes=($(draw_motif "$motif"))"
  save "$demo/artwork/snaps/$name.png" -size 640x480 "gradient:$sky-#000000" \
    -fill "$ground" -draw 'rectangle 0,400 640,480' \
    "${shapes[@]}" \
    -font "$bold" -pointsize 34 -fill '#ffffff' -gravity north -annotate +0+18 "$title" \
    -font "$font" -pointsize 18 -fill '#ffee88' -gravity northwest -annotate +16+448 'SCORE 012340' \
    -gravity northeast -annotate +16+448 'CREDIT 1'
}

make_marquee() {
  local name=$1 title=$2 sky=$3 ground=$4
  save "$demo/artwork/marquees/$name.png" -size 640x160 "gradient:$sky-$ground" \
    -fill '#00000060' -draw 'roundrectangle 12,12 628,148 20,20' \
    -font "$bold" -pointsize 58 -fill '#000000' -gravity center -annotate +4+4 "$title" \
    -fill '#ffe066' -stroke '#ff5522' -strokewidth 2 -annotate +0+0 "$title"
}

# Control icons, named as the set-up looks them up.
make_icon() {
  local file=$1 label=$2 shapes=$3
  eval "local extra=($shapes)"
  save "$demo/skins/shared/controls/$file" -size 64x64 xc:'#1a2350' \
    -fill none -stroke '#8fa8ff' -strokewidth 2 -draw 'roundrectangle 1,1 62,62 8,8' \
    -stroke none "${extra[@]}" \
    -font "$font" -pointsize 10 -fill '#ffffff' -gravity south -annotate +0+3 "$label"
}
make_icon joy4way.png "4-way" "-fill '#ff4444' -draw 'circle 32,26 32,14' -fill '#dddddd' -draw 'rectangle 29,26 35,46'"
make_icon joy8way.png "8-way" "-fill '#44aaff' -draw 'circle 32,26 32,14' -fill '#dddddd' -draw 'rectangle 29,26 35,46'"
make_icon trackball.png "trackball" "-fill '#ffcc33' -draw 'circle 32,28 32,10'"
make_icon spinner.png "dial" "-fill '#dddddd' -draw 'circle 32,28 32,12' -fill '#1a2350' -draw 'circle 32,16 32,13'"
make_icon joy2way-horiz.png "2-way" "-fill '#dddddd' -draw 'polygon 8,28 20,18 20,38' -draw 'polygon 56,28 44,18 44,38'"
make_icon joy2way-vert.png "2-way" "-fill '#dddddd' -draw 'polygon 32,6 22,18 42,18' -draw 'polygon 32,50 22,38 42,38'"
make_icon joy4way-diag.png "diagonal" "-fill '#dddddd' -draw 'polygon 10,10 24,12 12,24' -draw 'polygon 54,54 40,52 52,40'"

for g in "${games[@]}"; do
  IFS='|' read -r name title maker year cloneof controls category sky ground motif <<<"$g"
  # A clone shows its parent's artwork: it gets none of its own.
  if [ -z "$cloneof" ]; then
    make_snap "$name" "$title" "$sky" "$ground" "$motif"
    make_marquee "$name" "$title" "$sky" "$ground"
  fi
done

# --- catalogue --------------------------------------------------------------

xml_entry() {
  local name=$1 title=$2 maker=$3 year=$4 cloneof=$5 controls=$6 category=$7
  cat <<EOF
<Entry>
<m_gamename>$name</m_gamename>
<m_description>$title</m_description>
<m_manufacturer>$maker</m_manufacturer>
$( [ -n "$cloneof" ] && echo "<m_cloneof>$cloneof</m_cloneof>" || echo "<m_cloneof/>" )
<m_catinfo>$category</m_catinfo>
<year>$year</year>
<orientation>horizontal</orientation>
<screentype>raster</screentype>
<xsize>320</xsize>
<ysize>240</ysize>
<controls>$controls</controls>
<NOSP>2</NOSP>
<MNOP>1</MNOP>
<Gameplay>Good</Gameplay>
<ControlLayout>1 joystick, 2 buttons</ControlLayout>
<DriverStatus>good</DriverStatus>
<Emulator/>
<RomParms/>
</Entry>
EOF
}

# game_list <file> <category name> <filter: category or "all">
game_list() {
  local file=$1 catname=$2 filter=$3 entries="" count=0
  for g in "${games[@]}"; do
    IFS='|' read -r name title maker year cloneof controls category sky ground motif <<<"$g"
    if [ "$filter" = all ] || [ "$filter" = "$category" ]; then
      entries+=$(xml_entry "$name" "$title" "$maker" "$year" "$cloneof" "$controls" "$category")
      entries+=$'\n'
      count=$((count + 1))
    fi
  done
  {
    echo "<GameList>"
    echo "<Catagory_Name>$catname</Catagory_Name>"
    echo "<Catagory_Image/>"
    echo "<Number_Of_Entries>$count</Number_Of_Entries>"
    echo "<Version>2</Version>"
    printf '%s' "$entries"
    echo "</GameList>"
  } | crlf "$demo/lists/$file"
}
game_list all.xml "All Games" all
game_list action.xml "Action" action
game_list puzzle.xml "Puzzle" puzzle

crlf "$demo/emulators/arcade.emu" <<'EOF'
<Emulator>
<Version>1</Version>
<RomPaths>
<ListCount>1</ListCount>
<RomPaths0>roms</RomPaths0>
</RomPaths>
<RomExtensions>
<ListCount>1</ListCount>
<RomExtensions0>zip</RomExtensions0>
</RomExtensions>
<GameCatagorys>
<ListCount>3</ListCount>
<GameCatagorys0>lists\all.xml</GameCatagorys0>
<GameCatagorys1>lists\action.xml</GameCatagorys1>
<GameCatagorys2>lists\puzzle.xml</GameCatagorys2>
</GameCatagorys>
<SoundMap>config\soundmap.smp</SoundMap>
<SnapsPath>artwork\snaps</SnapsPath>
<TitlesPath/>
<MarqueesPath>artwork\marquees</MarqueesPath>
<CabinetsPath/>
<FlyersPath/>
<ControlPanelsPath/>
<BezelsPath/>
<BoxArtsPath/>
<CoversPath/>
<Other1Path/>
<Other2Path/>
<Other3Path/>
<EmulatorDisplayName>Arcade Classics</EmulatorDisplayName>
<EmulatorLogoFile>artwork\logos\arcade.png</EmulatorLogoFile>
<ExeName>emulators\olvanti-demo-emu</ExeName>
<Skinfile>skins\demo\olvanti.skn</Skinfile>
<LastCatagoryFile/>
<LaunchCommands>
<NumberOfCommands>1</NumberOfCommands>
<Command0>
<Title>Demo emulator</Title>
<ShowCommands>1</ShowCommands>
<Wait>1</Wait>
<AppPart>
<Part/>
<Type>0</Type>
</AppPart>
<LaunchParts>
<NumParts>1</NumParts>
<Part0>
<Part/>
<Type>1</Type>
</Part0>
</LaunchParts>
</Command0>
</LaunchCommands>
</Emulator>
EOF

crlf "$demo/config/olvanti.ocf" <<'EOF'
<Olvanti>
<Version>2</Version>
<Emulators>
<ListCount>1</ListCount>
<Emulators0>emulators\arcade.emu</Emulators0>
</Emulators>
<XRes>640</XRes>
<YRes>480</YRes>
<BPP>32</BPP>
<Inputrepeatdelay>125</Inputrepeatdelay>
<Screensaverdelay>60</Screensaverdelay>
<HideTaskBar>False</HideTaskBar>
<USEWINDOWSSSAVER>False</USEWINDOWSSSAVER>
<SSaverName/>
<IntroVideoFilename/>
<ExitVideoFilename/>
<LaunchVideoFilename/>
<UseIntroVideo>False</UseIntroVideo>
<UseExitVideo>False</UseExitVideo>
<UseLaunchVideo>False</UseLaunchVideo>
<UseArcadeModes>False</UseArcadeModes>
</Olvanti>
EOF

# --- the skin file ----------------------------------------------------------

# element <type> <name> <x> <y> <x2> <y2> <visible>, then the class's keys.
element() {
  cat <<EOF
<Element>
<Type>$1</Type>
<Name>$2</Name>
<X>$3</X>
<Y>$4</Y>
<X2>$5</X2>
<Y2>$6</Y2>
<Visible>$7</Visible>
<Orientation>0</Orientation>
EOF
}
image() {  # image <name> <x> <y> <x2> <y2> <file>
  element 2 "$1" "$2" "$3" "$4" "$5" True
  if [ -n "$6" ]; then echo "<FixedFileName>$6</FixedFileName>"; else echo "<FixedFileName/>"; fi
  printf '%s\n' "<HasAlpha>False</HasAlpha>" "<AlphaVal>255</AlphaVal>" \
    "<HasTransparancies>False</HasTransparancies>" "<Loop>False</Loop>" "</Element>"
}
# text <name> <x> <y> <x2> <y2> <text> <font> <colour 0x00BBGGRR> <size> <alignment> <shadow>
text() {
  element 1 "$1" "$2" "$3" "$4" "$5" True
  if [ -n "$6" ]; then echo "<Text>$6</Text>"; else echo "<Text/>"; fi
  printf '%s\n' "<Fontname>$7</Fontname>" "<Boldness>600</Boldness>" \
    "<TXTColor>$(($8))</TXTColor>" "<Size>$9</Size>" "<Italic>False</Italic>" \
    "<UnderLine>False</UnderLine>" "<Alignment>${10}</Alignment>" "<HasShadow>${11}</HasShadow>" \
    "<ShadowDirection>3</ShadowDirection>" "<ShadowDepth>2</ShadowDepth>" "</Element>"
}
screen() {  # screen <title> <elements...>: each argument one element's text
  local title=$1
  shift
  printf '%s\n' "<Screen>" "<Title>$title</Title>" "<UIObjects>" "<ElementCount>$#</ElementCount>"
  printf '%s\n' "$@"
  printf '%s\n' "</UIObjects>" "</Screen>"
}

regular='fonts\slicker.ttf'
heavy='fonts\DejaVuSans-Bold.ttf'
white=0xFFFFFF
gold=0x40D0FF
pale=0xFFD8B0
{
  printf '%s\n' "<Skin_Definition>" "<Version>2</Version>" "<XRes>640</XRes>" "<YRes>480</YRes>" \
    "<ScreenList>" "<Screen_Count>3</Screen_Count>"
  screen Main \
    "$(image BACKGROUND 0 0 640 480 'skins\demo\background.png')" \
    "$(image EMULATOR_IMAGE 14 12 176 72 '')" \
    "$(text EMULATOR_TEXT 14 78 176 104 '' "$regular" $pale 16 1 False)" \
    "$(image MARQUEES 202 14 626 106 '')" \
    "$(text CATAGORY_TEXT 18 134 280 162 '' "$heavy" $gold 22 0 True)" \
    "$(text CATAGORY_INDEX 18 164 280 184 '' "$regular" $pale 13 0 False)" \
    "$(text GAME_DESCRIPTION 18 206 280 236 '' "$heavy" $white 20 0 True)" \
    "$(text GAME_MANUFACTURER 18 244 280 266 '' "$regular" $pale 16 0 False)" \
    "$(text GAME_YEAR 18 270 280 292 '' "$regular" $pale 16 0 False)" \
    "$(text GAME_INDEX 18 300 280 320 '' "$regular" $pale 13 0 False)" \
    "$(image GAME_CONTROLS1 18 340 82 404 '')" \
    "$(text GAME_CONTROLS 92 362 280 384 '' "$regular" $pale 14 0 False)" \
    "$(image SNAPS 302 130 626 370 '')" \
    "$(text GAME_NAME 302 384 626 404 '' "$regular" $pale 13 2 False)"
  screen Info1 \
    "$(image BACKGROUND 0 0 640 480 'skins\demo\background.png')" \
    "$(image SNAPS 16 16 624 392 '')" \
    "$(text GAME_DESCRIPTION 16 400 624 432 '' "$heavy" $white 24 1 True)" \
    "$(text GAME_MANUFACTURER 16 452 624 474 '' "$regular" $pale 14 1 False)"
  screen ScreenSaver \
    "$(image BACKGROUND 0 0 640 480 'skins\demo\background.png')" \
    "$(image MARQUEES 40 40 600 180 '')" \
    "$(image SNAPS 120 190 520 440 '')"
  printf '%s\n' "</ScreenList>" "</Skin_Definition>"
} | crlf "$demo/skins/demo/olvanti.skn"

echo "demo skin and catalogue written below $demo"
