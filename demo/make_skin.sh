#!/usr/bin/env bash
# Generates the demo's skins and catalogue for its three emulators:
# - "Arcade Classics": categories (among them the favourites) and a skin of
#   its own with a scrolling game list, a preview strip and a rotating
#   preview; its "All Games" list is imported at set-up from the list in the
#   emulator's own XML form written here (import/arcade-listxml.xml);
# - "Console Corner": two categories and JPEG snaps; its skin is imported at
#   set-up from the layout file written here (import/consoles.lay);
# - "Homebrew Shelf": no categories, so the program makes its list from its
#   ROM folder; its snaps are PNG sources that the set-up turns into GIF.
# Also the logos, marquees, control icons, game lists and configuration.
# Everything is drawn here with ImageMagick; fonts are Debian's DejaVu. The
# output is committed, so the demo needs none of this at run time: run it
# again only to change the demo.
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
save_jpeg() {
  local out=$1
  shift
  "$convert" "$@" -strip -quality 88 "JPEG:$out"
}

# Text files of the system end every line in CR LF.
crlf() {
  sed 's/$/\r/' >"$1"
}

# name|description|manufacturer|year|cloneof|controls|category|sky|ground|motif
arcade=(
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
consoles=(
  "orbitkart|Orbit Kart Grand Prix Championship Edition|Orbital Arts|1992||joy8way|cartridge|#20305a|#555555|rail"
  "deepreef|Deep Reef|Pixelforge|1993||joy8way|cartridge|#004466|#c2a35a|gems"
  "castlehop|Castle Hop|Quasar Games|1991||joy4way|cartridge|#301020|#3a6a2a|lily"
  "starforge|Star Forge|Nimbus Works|1995||joy8way|disc|#000010|#2a2a5a|stars"
  "mazemonks|Maze Monks|Quasar Games|1996||joy4way|disc|#102010|#5a7a2a|tunnel"
  "pixelpals|Pixel Pals|Pixelforge|1990||joy4way|cartridge|#2a2a10|#6a5a2a|bricks"
  "turbotanks|Turbo Tanks|Orbital Arts|1994||joy8way|cartridge|#1a2a1a|#4a4a2a|robots"
  "lunarlane|Lunar Lane|Nimbus Works|1993||joy2way-horiz|cartridge|#050510|#5a5a6a|moon"
  "rivetrush|Rivet Rush|Quasar Games|1997||joy8way|disc|#2a1010|#6a3a2a|robots"
  "skyseed|Sky Seed|Pixelforge|1998||joy8way|disc|#5a9ad5|#2a6a2a|lily"
)
# The homebrew games are their ROM files' names: the program lists them.
homebrew=(
  "blocktower|#2a1a3a|#8a5a2a|bricks"
  "cavecrawl|#0a0a0a|#5a4a3a|moon"
  "penguinpop|#cfefff|#ffffff|polar"
  "robodance|#1a0a2a|#6a6a6a|robots"
  "jetjam|#0a1a3a|#3a3a5a|stars"
  "mossmaze|#0a200a|#3a5a2a|tunnel"
  "orbitbot|#101030|#505060|gems"
  "tinytanks|#202010|#5a5a3a|rail"
)

mkdir -p "$demo/skins/arcade" "$demo/skins/homebrew" "$demo/skins/shared/controls" \
  "$demo/artwork/arcade/snaps" "$demo/artwork/arcade/marquees" "$demo/artwork/consoles/snaps" \
  "$demo/artwork/homebrew/gif-sources" "$demo/artwork/logos" "$demo/lists/arcade" \
  "$demo/lists/consoles" "$demo/emulators" "$demo/config" "$demo/import/consoles" \
  "$demo/roms/homebrew"

# --- pictures -------------------------------------------------------------

# Backgrounds: each screen's frames sit exactly behind its own elements.
panel='-fill #ffffff18 -stroke #8fa8ff -strokewidth 2'
save "$demo/skins/arcade/main.png" -size 640x480 gradient:'#1a2350-#05060f' \
  $panel \
  -draw 'roundrectangle 8,8 182,112 10,10' \
  -draw 'roundrectangle 196,8 632,112 10,10' \
  -draw 'roundrectangle 8,124 288,340 10,10' \
  -draw 'roundrectangle 296,124 632,322 10,10' \
  -draw 'roundrectangle 8,350 400,440 10,10' \
  -draw 'roundrectangle 410,330 632,440 10,10' \
  -stroke none -fill '#8fa8ff' -draw 'rectangle 0,446 640,448' \
  -font "$font" -pointsize 13 -fill '#8fa8ff' -annotate +14+468 'OLVANTI  demo  -  arcade skin'
save "$demo/skins/arcade/info.png" -size 640x480 gradient:'#24143a-#05060f' \
  $panel \
  -draw 'roundrectangle 8,8 632,112 10,10' \
  -draw 'roundrectangle 8,124 412,432 10,10' \
  -draw 'roundrectangle 420,124 632,432 10,10' \
  -stroke none -fill '#c08fff' -draw 'rectangle 0,446 640,448' \
  -font "$font" -pointsize 13 -fill '#c08fff' -annotate +14+468 'OLVANTI  demo  -  game details'
save "$demo/skins/arcade/saver.png" -size 640x480 xc:'#000000' \
  -font "$font" -pointsize 13 -fill '#404060' -annotate +14+468 'any key to come back'
save "$demo/skins/homebrew/background.png" -size 640x480 gradient:'#0f3a24-#020a05' \
  $panel -stroke '#8fffb0' \
  -draw 'roundrectangle 8,8 632,70 10,10' \
  -draw 'roundrectangle 8,82 250,432 10,10' \
  -draw 'roundrectangle 262,82 632,432 10,10' \
  -stroke none -fill '#8fffb0' -draw 'rectangle 0,446 640,448' \
  -font "$font" -pointsize 13 -fill '#8fffb0' -annotate +14+468 'OLVANTI  demo  -  homebrew skin'
save "$demo/skins/homebrew/saver.png" -size 640x480 xc:'#000000'
# The layout import takes the picture whose name holds "main" as the
# background of its screen.
save "$demo/import/consoles/main.png" -size 640x480 gradient:'#3a1a10-#0a0505' \
  $panel -stroke '#ffb08f' \
  -draw 'roundrectangle 8,8 632,80 10,10' \
  -draw 'roundrectangle 8,92 300,432 10,10' \
  -draw 'roundrectangle 312,92 632,350 10,10' \
  -draw 'roundrectangle 312,360 632,432 10,10' \
  -stroke none -fill '#ffb08f' -draw 'rectangle 0,446 640,448' \
  -font "$font" -pointsize 13 -fill '#ffb08f' -annotate +14+468 'OLVANTI  demo  -  skin imported from a layout'

logo() {  # logo <file> <from> <to> <title> <subtitle>
  save "$demo/artwork/logos/$1" -size 320x120 gradient:"$2-$3" \
    -fill '#1a2350' -draw 'roundrectangle 6,6 314,114 18,18' \
    -font "$bold" -pointsize 48 -fill "$2" -gravity center -annotate +0-8 "$4" \
    -font "$font" -pointsize 18 -fill '#ffffff' -annotate +0+38 "$5"
}
logo arcade.png '#ffcc33' '#ff5522' 'ARCADE' 'invented classics'
logo consoles.png '#ff8f5f' '#aa3322' 'CONSOLES' 'living-room legends'
logo homebrew.png '#8fffb0' '#22aa55' 'HOMEBREW' 'straight from the folder'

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

make_snap() {  # make_snap <save function> <output> <title> <sky> <ground> <motif>
  local saver=$1 out=$2 title=$3 sky=$4 ground=$5 motif=$6
  eval "local shapes=($(draw_motif "$motif"))"
  "$saver" "$out" -size 640x480 "gradient:$sky-#000000" \
    -fill "$ground" -draw 'rectangle 0,400 640,480' \
    "${shapes[@]}" \
    -font "$bold" -pointsize 34 -fill '#ffffff' -gravity north -annotate +0+18 "$title" \
    -font "$font" -pointsize 18 -fill '#ffee88' -gravity northwest -annotate +16+448 'SCORE 012340' \
    -gravity northeast -annotate +16+448 'CREDIT 1'
}

make_marquee() {  # make_marquee <output> <title> <sky> <ground>
  local out=$1 title=$2 sky=$3 ground=$4
  save "$out" -size 640x160 "gradient:$sky-$ground" \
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

for g in "${arcade[@]}"; do
  IFS='|' read -r name title maker year cloneof controls category sky ground motif <<<"$g"
  # A clone shows its parent's artwork: it gets none of its own.
  if [ -z "$cloneof" ]; then
    make_snap save "$demo/artwork/arcade/snaps/$name.png" "$title" "$sky" "$ground" "$motif"
    make_marquee "$demo/artwork/arcade/marquees/$name.png" "$title" "$sky" "$ground"
  fi
done
for g in "${consoles[@]}"; do
  IFS='|' read -r name title maker year cloneof controls category sky ground motif <<<"$g"
  make_snap save_jpeg "$demo/artwork/consoles/snaps/$name.jpg" "${title:0:22}" "$sky" "$ground" "$motif"
done
for g in "${homebrew[@]}"; do
  IFS='|' read -r name sky ground motif <<<"$g"
  make_snap save "$demo/artwork/homebrew/gif-sources/$name.png" "$name" "$sky" "$ground" "$motif"
  : >"$demo/roms/homebrew/$name.zip"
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

# game_list <file> <category name> <filter: category or "all"> <games...>
game_list() {
  local file=$1 catname=$2 filter=$3 entries="" count=0
  shift 3
  for g in "$@"; do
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
game_list arcade/action.xml "Action" action "${arcade[@]}"
game_list arcade/puzzle.xml "Puzzle" puzzle "${arcade[@]}"
# The favourites start with one game; ADD_TO_FAVORITES adds the current one.
game_list favorite.xml "Favourites" shooters "${arcade[@]}"
game_list consoles/cartridge.xml "Cartridges" cartridge "${consoles[@]}"
game_list consoles/disc.xml "Discs" disc "${consoles[@]}"

# The arcade emulator's own description of its games, in the form it
# writes today; the set-up imports it as the "All Games" list.
mame_control() {
  case $1 in
    joy8way) echo '<control type="joy" player="1" buttons="2" ways="8"/>' ;;
    joy4way) echo '<control type="joy" player="1" buttons="1" ways="4"/>' ;;
    joy2way-horiz) echo '<control type="joy" player="1" buttons="2" ways="2"/>' ;;
    dial) echo '<control type="dial" player="1" buttons="1" minimum="0" maximum="255"/>' ;;
    trackball) echo '<control type="trackball" player="1" buttons="2"/>' ;;
  esac
}
{
  echo '<?xml version="1.0"?>'
  echo '<mame build="0.251 (olvanti demo)" debug="no" mameconfig="10">'
  for g in "${arcade[@]}"; do
    IFS='|' read -r name title maker year cloneof controls category sky ground motif <<<"$g"
    if [ -n "$cloneof" ]; then
      echo "	<machine name=\"$name\" sourcefile=\"demo.cpp\" cloneof=\"$cloneof\" romof=\"$cloneof\">"
    else
      echo "	<machine name=\"$name\" sourcefile=\"demo.cpp\">"
    fi
    echo "		<description>$title</description>"
    echo "		<year>$year</year>"
    echo "		<manufacturer>$maker</manufacturer>"
    echo '		<display tag="screen" type="raster" rotate="0" width="320" height="240" refresh="60.000000" />'
    echo "		<input players=\"2\" coins=\"2\">"
    echo "			$(mame_control "$controls")"
    echo "		</input>"
    echo '		<driver status="good" emulation="good" savestate="supported"/>'
    echo "	</machine>"
  done
  echo '</mame>'
} >"$demo/import/arcade-listxml.xml"

# emulator <file> <display name> <logo> <skin> <snaps> <marquees> <rom path or ""> <categories...>
emulator() {
  local file=$1 display=$2 logo=$3 skin=$4 snaps=$5 marquees=$6 roms=$7
  shift 7
  {
    printf '%s\n' "<Emulator>" "<Version>1</Version>" "<RomPaths>"
    if [ -n "$roms" ]; then
      printf '%s\n' "<ListCount>1</ListCount>" "<RomPaths0>$roms</RomPaths0>"
    else
      echo "<ListCount>0</ListCount>"
    fi
    printf '%s\n' "</RomPaths>" "<RomExtensions>" "<ListCount>1</ListCount>" \
      "<RomExtensions0>zip</RomExtensions0>" "</RomExtensions>" "<GameCatagorys>" "<ListCount>$#</ListCount>"
    local i=0 list
    for list in "$@"; do
      echo "<GameCatagorys$i>$list</GameCatagorys$i>"
      i=$((i + 1))
    done
    echo "</GameCatagorys>"
    echo "<SoundMap>config\\soundmap.smp</SoundMap>"
    echo "<SnapsPath>$snaps</SnapsPath>"
    echo "<TitlesPath/>"
    if [ -n "$marquees" ]; then echo "<MarqueesPath>$marquees</MarqueesPath>"; else echo "<MarqueesPath/>"; fi
    printf '%s\n' "<CabinetsPath/>" "<FlyersPath/>" "<ControlPanelsPath/>" "<BezelsPath/>" \
      "<BoxArtsPath/>" "<CoversPath/>" "<Other1Path/>" "<Other2Path/>" "<Other3Path/>" \
      "<EmulatorDisplayName>$display</EmulatorDisplayName>" \
      "<EmulatorLogoFile>artwork\\logos\\$logo</EmulatorLogoFile>" \
      "<ExeName>emulators\\olvanti-demo-emu</ExeName>" "<Skinfile>$skin</Skinfile>" \
      "<LastCatagoryFile/>" "<LaunchCommands>" "<NumberOfCommands>1</NumberOfCommands>" "<Command0>" \
      "<Title>Demo emulator</Title>" "<ShowCommands>1</ShowCommands>" "<Wait>1</Wait>" "<AppPart>" \
      "<Part/>" "<Type>0</Type>" "</AppPart>" "<LaunchParts>" "<NumParts>1</NumParts>" "<Part0>" \
      "<Part/>" "<Type>1</Type>" "</Part0>" "</LaunchParts>" "</Command0>" "</LaunchCommands>" "</Emulator>"
  } | crlf "$demo/emulators/$file"
}
emulator arcade.emu "Arcade Classics" arcade.png 'skins\arcade\olvanti.skn' \
  'artwork\arcade\snaps' 'artwork\arcade\marquees' "" \
  'lists\arcade\all.xml' 'lists\arcade\action.xml' 'lists\arcade\puzzle.xml' 'lists\favorite.xml'
emulator consoles.emu "Console Corner" consoles.png 'skins\consoles\olvanti.skn' \
  'artwork\consoles\snaps' "" "" 'lists\consoles\cartridge.xml' 'lists\consoles\disc.xml'
emulator homebrew.emu "Homebrew Shelf" homebrew.png 'skins\homebrew\olvanti.skn' \
  'artwork\homebrew\snaps' "" 'roms\homebrew'

crlf "$demo/config/olvanti.ocf" <<'EOF'
<Olvanti>
<Version>2</Version>
<Emulators>
<ListCount>3</ListCount>
<Emulators0>emulators\arcade.emu</Emulators0>
<Emulators1>emulators\consoles.emu</Emulators1>
<Emulators2>emulators\homebrew.emu</Emulators2>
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

# --- the skin files ---------------------------------------------------------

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
text_keys() {  # text_keys <text> <font> <colour 0x00BBGGRR> <size> <alignment> <shadow>
  if [ -n "$1" ]; then echo "<Text>$1</Text>"; else echo "<Text/>"; fi
  printf '%s\n' "<Fontname>$2</Fontname>" "<Boldness>600</Boldness>" \
    "<TXTColor>$(($3))</TXTColor>" "<Size>$4</Size>" "<Italic>False</Italic>" \
    "<UnderLine>False</UnderLine>" "<Alignment>$5</Alignment>" "<HasShadow>$6</HasShadow>" \
    "<ShadowDirection>3</ShadowDirection>" "<ShadowDepth>2</ShadowDepth>"
}
# text <name> <x> <y> <x2> <y2> <text> <font> <colour> <size> <alignment> <shadow>
text() {
  element 1 "$1" "$2" "$3" "$4" "$5" True
  text_keys "$6" "$7" "$8" "$9" "${10}" "${11}"
  echo "</Element>"
}
# gamelist <x> <y> <x2> <y2> <font> <colour> <selected colour> <size> <spacing>
gamelist() {
  element 3 GAME_GAMELIST "$1" "$2" "$3" "$4" True
  text_keys "" "$5" "$6" "$8" 0 False
  printf '%s\n' "<SelectedColor>$(($7))</SelectedColor>" "<VerticalSpacing>$9</VerticalSpacing>" "</Element>"
}
# strip <name> <x> <y> <x2> <y2> <inset> <artwork kind> <centre increase %>
strip() {
  element 4 "$1" "$2" "$3" "$4" "$5" True
  printf '%s\n' "<XInset>$6</XInset>" "<YInset>$6</YInset>" "<Spacing>0</Spacing>" \
    "<LayoutType>0</LayoutType>" "<XGrid>0</XGrid>" "<YGrid>0</YGrid>" \
    "<whichlist>$7</whichlist>" "<CenterIncrease>$8</CenterIncrease>" "</Element>"
}
# rotating <name> <x> <y> <x2> <y2> <artwork kind> <size> <radius> <count> <start> <end> <turn>
rotating() {
  element 5 "$1" "$2" "$3" "$4" "$5" True
  printf '%s\n' "<WhichList>$6</WhichList>" "<ImageSize>$7</ImageSize>" "<Radius>$8</Radius>" \
    "<NumImages>$9</NumImages>" "<StartAngle>${10}</StartAngle>" "<EndAngle>${11}</EndAngle>" \
    "<AngleOffset>${12}</AngleOffset>" "</Element>"
}
screen() {  # screen <title> <elements...>: each argument one element's text
  local title=$1
  shift
  printf '%s\n' "<Screen>" "<Title>$title</Title>" "<UIObjects>" "<ElementCount>$#</ElementCount>"
  printf '%s\n' "$@"
  printf '%s\n' "</UIObjects>" "</Screen>"
}
skin() {  # skin <output> <screens...>
  local out=$1
  shift
  {
    printf '%s\n' "<Skin_Definition>" "<Version>2</Version>" "<XRes>640</XRes>" "<YRes>480</YRes>" \
      "<ScreenList>" "<Screen_Count>$#</Screen_Count>"
    printf '%s\n' "$@"
    printf '%s\n' "</ScreenList>" "</Skin_Definition>"
  } | crlf "$out"
}

regular='fonts\slicker.ttf'
heavy='fonts\DejaVuSans-Bold.ttf'
white=0xFFFFFF
gold=0x40D0FF
pale=0xFFD8B0
green=0xB0FFB0

# The arcade skin. "Main": the list on the left, the current game's snap on
# the right, the strip of neighbouring snaps below the list and the arc of
# them below the snap. "Info1" has frames of its own for the big snap, the
# marquee and the game's details, sized for the longest description.
skin "$demo/skins/arcade/olvanti.skn" \
  "$(screen Main \
    "$(image BACKGROUND 0 0 640 480 'skins\arcade\main.png')" \
    "$(image EMULATOR_IMAGE 14 12 176 72 '')" \
    "$(text EMULATOR_TEXT 14 78 176 104 '' "$regular" $pale 16 1 False)" \
    "$(image MARQUEES 202 14 626 106 '')" \
    "$(text CATAGORY_TEXT 18 130 170 154 '' "$heavy" $gold 18 0 True)" \
    "$(text CATAGORY_INDEX 170 134 282 154 '' "$regular" $pale 11 2 False)" \
    "$(gamelist 18 150 280 316 "$regular" $white $gold 16 4)" \
    "$(image SNAPS 302 130 626 296 '')" \
    "$(text GAME_DESCRIPTION 302 296 626 318 '' "$heavy" $white 16 1 True)" \
    "$(strip PREVIEW_STRIP 26 362 362 428 6 SNAPS 25)" \
    "$(rotating ROTATING_PREVIEW 440 378 560 418 SNAPS 38 62 5 180 359 90)" \
    "$(text GAME_INDEX 420 452 632 472 '' "$regular" $pale 12 2 False)")" \
  "$(screen Info1 \
    "$(image BACKGROUND 0 0 640 480 'skins\arcade\info.png')" \
    "$(image MARQUEES 14 14 626 106 '')" \
    "$(image SNAPS 14 130 406 426 '')" \
    "$(text GAME_DESCRIPTION 428 132 626 156 '' "$heavy" $white 14 0 True)" \
    "$(text GAME_MANUFACTURER 428 170 626 190 '' "$regular" $pale 13 0 False)" \
    "$(text GAME_YEAR 428 196 626 216 '' "$regular" $pale 13 0 False)" \
    "$(text GAME_NAME 428 222 626 242 '' "$regular" $pale 13 0 False)" \
    "$(image GAME_CONTROLS1 428 256 492 320 '')" \
    "$(text GAME_CONTROLS 500 278 626 298 '' "$regular" $pale 12 0 False)" \
    "$(text GAME_INDEX 428 400 626 420 '' "$regular" $pale 12 0 False)")" \
  "$(screen ScreenSaver \
    "$(image BACKGROUND 0 0 640 480 'skins\arcade\saver.png')" \
    "$(image MARQUEES 40 30 600 170 '')" \
    "$(image SNAPS 120 190 520 440 '')")"

# The homebrew skin: a list and the snap, no categories to show.
skin "$demo/skins/homebrew/olvanti.skn" \
  "$(screen Main \
    "$(image BACKGROUND 0 0 640 480 'skins\homebrew\background.png')" \
    "$(text EMULATOR_TEXT 20 18 620 60 '' "$heavy" $green 26 1 True)" \
    "$(gamelist 20 90 240 424 "$regular" $white $green 18 6)" \
    "$(image SNAPS 270 90 624 360 '')" \
    "$(text GAME_NAME 270 380 624 410 '' "$heavy" $white 20 1 True)")" \
  "$(screen Info1 \
    "$(image BACKGROUND 0 0 640 480 'skins\homebrew\saver.png')" \
    "$(image SNAPS 16 16 624 400 '')" \
    "$(text GAME_NAME 16 410 624 440 '' "$heavy" $white 22 1 True)")" \
  "$(screen ScreenSaver \
    "$(image BACKGROUND 0 0 640 480 'skins\homebrew\saver.png')" \
    "$(image SNAPS 120 90 520 390 '')")"

# The console emulator's skin as a layout file of another front end, which
# the set-up imports: the design size, five head lines, the 22 blocks of
# "Main", then the three sections the import reads and drops.
layout_text() {  # layout_text <shown> <colour> <font> <bold> <size> <alignment 1-3> <x> <y> <w> <h>
  printf '%s\n' "$1" "" "" "$(($2))" "$3" "$4" False "$5" "$6" "$7" "$8" "$9" "${10}"
}
layout_image() {  # layout_image <shown> <x> <y> <w> <h>
  printf '%s\n' "$1" "" "" "" "" "" "" "" "" "$2" "$3" "$4" "$5"
}
layout_hidden_text() { layout_text False 0 'fonts\slicker.ttf' False 12 1 0 0 0 0; }
layout_hidden_image() { layout_image False 0 0 0 0; }
orange=0x5FA0FF
{
  printf '%s\n' 640 480 "" "" "" "" ""
  layout_image True 16 14 120 60                                   # EMULATOR_IMAGE
  layout_text True $orange 'fonts\DejaVuSans-Bold.ttf' True 18 3 400 24 220 30  # CATAGORY_TEXT
  layout_text True $pale 'fonts\slicker.ttf' False 18 1 150 24 240 30           # EMULATOR_TEXT
  layout_text True $white 'fonts\slicker.ttf' False 15 1 18 100 274 300         # GAME_GAMELIST
  layout_text True $pale 'fonts\slicker.ttf' False 12 3 320 404 300 20          # GAME_INDEX
  layout_image True 320 100 304 242                                # SNAPS
  for _ in 1 2 3 4 5 6 7 8 9; do layout_hidden_image; done         # TITLES to OTHER2
  layout_text True $white 'fonts\DejaVuSans-Bold.ttf' True 12 1 320 366 304 24  # GAME_DESCRIPTION
  layout_hidden_text                                               # GAME_NAME
  layout_text True $pale 'fonts\slicker.ttf' False 12 1 320 384 150 20          # GAME_YEAR
  layout_hidden_text                                               # GAME_SCREENTYPE
  layout_hidden_text                                               # GAME_CONTROLS
  layout_hidden_text                                               # (dropped)
  layout_hidden_text                                               # GAME_CATINFO
  printf '%s\n' 0 0 0 0 "" "" ""
  for _ in 1 2 3 4; do layout_hidden_text; done
  printf '%s\n' 0 0 "" ""
  for _ in 1 2 3; do layout_hidden_text; done
  for _ in $(seq 12); do layout_hidden_text; done
} | crlf "$demo/import/consoles/consoles.lay"
[ "$(wc -l <"$demo/import/consoles/consoles.lay")" -eq 551 ] || { echo "the layout is not 551 lines" >&2; exit 1; }

echo "demo skins and catalogue written below $demo"
