#!/usr/bin/env bash
# Songs, sounds and a sound map that are not what their names claim, on the
# real program: a named pipe, a link to /dev/zero, a 2 GB sparse file, a WAV
# whose data chunk claims 4 GB, a kind no player knows. Each is refused at
# once with one line, the playlist moves on to the song that plays (an Ogg
# file with 19 MB of cover art, heard), an ".oga" song plays by its content,
# and the program keeps its keys and exits cleanly.
#   test_sound_hostile.sh OLVANTI_BINARY
source "$(dirname "$0")/../e2e/harness.sh" "$1"

e2e_setup "$OLVANTI_TEST_DATA/resume"
mkdir -p "$E2E_START/fonts" "$E2E_START/sound"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf "$E2E_START/fonts/slicker.ttf"
music="$E2E_START/music"

# tone FILE HZ SECONDS
tone() {
  sox -n -r 22050 -c 1 -b 16 -e signed-integer "$1" synth "$3" sine "$2" vol 0.8 \
    || e2e_fail "sox could not make $1"
}
tone "$E2E_START/sound/global.wav" 520 0.4
tone "$E2E_DIR/art.wav" 260 60
oggenc -Q -o "$E2E_DIR/plain.ogg" "$E2E_DIR/art.wav" || e2e_fail "oggenc could not make the song"
head -c 14250000 /dev/urandom | base64 -w0 | sed 's/^/METADATA_BLOCK_PICTURE=/' > "$E2E_DIR/art.txt"
vorbiscomment -w -c "$E2E_DIR/art.txt" "$E2E_DIR/plain.ogg" "$music/art.ogg" \
  || e2e_fail "vorbiscomment could not add the picture"
[ "$(stat -c %s "$music/art.ogg")" -gt 19000000 ] || e2e_fail "the song holds no 19 MB picture"
tone "$E2E_DIR/oga.wav" 700 60
oggenc -Q -o "$music/debian.oga" "$E2E_DIR/oga.wav" || e2e_fail "oggenc could not make the .oga song"

mkfifo "$music/pipe.ogg"
ln -s /dev/zero "$music/zero.wav"
truncate -s 2G "$music/sparse.mp3"
printf 'RIFF\xf8\xff\xff\xffWAVEfmt \x10\x00\x00\x00\x01\x00\x01\x00\x22\x56\x00\x00\x44\xac\x00\x00\x02\x00\x10\x00data\xf0\xff\xff\xff\x00\x00' \
  > "$music/huge.wav"
cp "$E2E_START/sound/global.wav" "$music/song.flac"
# The playlist starts at its second line; the first comes after the last.
printf 'music\\debian.oga\r\nmusic\\pipe.ogg\r\nmusic\\zero.wav\r\nmusic\\sparse.mp3\r\nmusic\\huge.wav\r\nmusic\\song.flac\r\nmusic\\art.ogg\r\n' \
  > "$music/global.txt"
# The second emulator's sound map is a pipe nobody writes to.
rm -f "$E2E_START/config/second.smp"
mkfifo "$E2E_START/config/second.smp"
owner_files=$(cd "$E2E_START" && find . -type f ! -name olvanti.log ! -name '*.nfo' ! -name '*.bls' ! -name sparse.mp3 | sort)
sums_before=$(cd "$E2E_START" && md5sum $owner_files)

source "$(dirname "$0")/capturesupport.sh"
sound_capture_in "$E2E_DIR"

e2e_start
e2e_wait_log 'Entering rendering loop' 20
wait_heard 0 260 20 || e2e_fail "the song with cover art was not heard"
refused=(
  'could not use Ogg Vorbis file music\pipe.ogg: a named pipe, not a regular file'
  'could not use WAV file music\zero.wav: a character device, not a regular file'
  'could not use MP3 file music\sparse.mp3: 2147483648 bytes, more than the 1073741824 a song may have'
  'could not use WAV file music\huge.wav: its data chunk claims 4294967280 bytes'
  'could not use sound file music\song.flac: .flac is none of the kinds played'
)
for line in "${refused[@]}"; do
  e2e_wait_log "$line" 5
done
e2e_key Down
offset=$(capture_size)
e2e_key 5
wait_heard "$offset" 700 10 || e2e_fail "NEXT_SONG did not play the .oga song"
e2e_key Shift_L
e2e_wait_log 'could not use sound map config\second.smp: ' 10
e2e_key Down
# Round the playlist again: nothing is logged twice.
e2e_key 5
e2e_key 5
for line in "${refused[@]}" 'could not use sound map config\second.smp'; do
  [ "$(e2e_log_count "$line")" -eq 1 ] || e2e_fail "logged $(e2e_log_count "$line") times: $line"
done
grep -F 'could not use sound map config\second.smp' "$E2E_START/olvanti.log" | grep -q 'named pipe' \
  || e2e_fail "the sound map's line does not say it is a pipe"
e2e_key Escape
e2e_wait_exit 15
[ "$E2E_EXIT_CODE" -eq 0 ] || e2e_fail "the program exited with $E2E_EXIT_CODE"
e2e_wait_log ' : shutting down' 1
[ "$(cd "$E2E_START" && md5sum $owner_files)" = "$sums_before" ] || e2e_fail "an owner file changed"
echo "hostile sound files: ok"
