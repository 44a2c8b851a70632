#!/usr/bin/env bash
# Generates the demo's sounds: a little beep or chirp for each action, three
# short tunes, the sound map that names them and the playlist of the tunes.
# Everything is synthesised here from sine, triangle and square waves; the
# output is committed, so the demo needs none of this at run time: run it
# again only to change the demo.
#
# Needs, at development time only: python3 (standard library only; it does
# the synthesis and writes the WAV files) and lame (Debian package "lame",
# which scripts/deps.sh installs) for the MP3 tunes.
#
#   demo/make_sounds.sh          # rewrites the files below
#
#   sounds/*.wav         action sounds, 16-bit PCM mono at 22050 Hz
#   music/theme.mp3      about 16 s, mono MP3 at 48 kbit/s
#   music/jingle.mp3     about 6 s, mono MP3 at 48 kbit/s
#   music/lullaby.mp3    about 28 s, mono MP3 at 48 kbit/s
#   music/playlist.txt   the playlist
#   config/soundmap.smp  the sound map (the emulator's and the global one)
set -euo pipefail
demo=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$demo/sounds" "$demo/music" "$demo/config"

# Text files of the system end every line in CR LF.
crlf() {
  sed 's/$/\r/' >"$1"
}

python3 - "$demo" "$work" <<'PY'
import math
import struct
import sys
import wave

RATE = 22050
demo, work = sys.argv[1], sys.argv[2]


def write_wav(path, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    gain = min(1.0, 0.89 / peak)  # never clip, whatever the mix adds up to
    pcm = b"".join(struct.pack("<h", int(round(s * gain * 32767))) for s in samples)
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(pcm)


# --- waveforms of a phase in turns (0..1) ---------------------------------

def sine(p):
    return math.sin(2 * math.pi * p)


def triangle(p):
    p %= 1.0
    return 4 * p - 1 if p < 0.5 else 3 - 4 * p


def soft_square(p):
    # The first odd harmonics only: square-ish without the harsh edge.
    return sum(math.sin(2 * math.pi * n * p) / n for n in (1, 3, 5, 7)) * 0.9


def bell(p):
    return sine(p) + 0.35 * sine(2 * p) + 0.15 * sine(3.01 * p)


def freq(note):
    """A note name such as "C5" or "F#4" as Hz (A4 = 440)."""
    names = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}
    semis = names[note[0]]
    rest = note[1:]
    if rest[0] == "#":
        semis, rest = semis + 1, rest[1:]
    elif rest[0] == "b":
        semis, rest = semis - 1, rest[1:]
    return 440.0 * 2 ** ((semis + 12 * (int(rest) - 4)) / 12)


def tone(wave_fn, f0, seconds, f1=None, amp=0.5, attack=0.003, decay=None,
         vibrato=0.0, tremolo=0.0):
    """One tone, gliding exponentially from f0 to f1, with a short attack,
    an exponential decay (time constant in seconds) or none, and a release
    to silence at the end so that no tone ends in a click."""
    f1 = f1 or f0
    count = int(seconds * RATE)
    release = min(0.012, seconds / 4)
    out, phase = [], 0.0
    for i in range(count):
        t = i / RATE
        f = f0 * (f1 / f0) ** (t / seconds)
        if vibrato:
            f *= 1 + 0.006 * math.sin(2 * math.pi * vibrato * t)
        phase += f / RATE
        env = min(1.0, t / attack) if attack else 1.0
        if decay:
            env *= math.exp(-t / decay)
        if t > seconds - release:
            env *= (seconds - t) / release
        if tremolo:
            env *= 0.75 + 0.25 * math.sin(2 * math.pi * tremolo * t)
        out.append(amp * env * wave_fn(phase))
    return out


def gap(seconds):
    return [0.0] * int(seconds * RATE)


def seq(*parts):
    out = []
    for part in parts:
        out += part
    return out


# --- action sounds ------------------------------------------------------

actions = {
    # A quick glide up or down: the next or the previous game.
    "game-next": tone(sine, 880, 0.06, 1320),
    "game-prev": tone(sine, 1320, 0.06, 880),
    # Three blips climbing or falling: a page at a time.
    "page-up": seq(*[seq(tone(triangle, freq(n), 0.04), gap(0.012)) for n in ("E5", "A5", "D6")]),
    "page-down": seq(*[seq(tone(triangle, freq(n), 0.04), gap(0.012)) for n in ("D6", "A5", "E5")]),
    # Two notes a fifth apart, rounder: another category.
    "category-next": seq(tone(soft_square, freq("C5"), 0.07, amp=0.55), tone(soft_square, freq("G5"), 0.1, amp=0.55, decay=0.08)),
    "category-prev": seq(tone(soft_square, freq("G5"), 0.07, amp=0.55), tone(soft_square, freq("C5"), 0.1, amp=0.55, decay=0.08)),
    # A bright rising arpeggio: the game starts.
    "select": seq(*[tone(triangle, freq(n), 0.055) for n in ("C5", "E5", "G5")],
                  tone(triangle, freq("C6"), 0.2, decay=0.09, vibrato=6)),
    # A long fall: goodbye.
    "exit": tone(sine, 880, 0.45, 110, decay=0.3),
    # A wide swoop: another emulator.
    "emulator-next": tone(soft_square, 220, 0.2, 1760, amp=0.5, decay=0.15),
    "emulator-prev": tone(soft_square, 1760, 0.2, 220, amp=0.5, decay=0.15),
    # Two bell strokes: a favourite kept.
    "favourite": seq(tone(bell, freq("G6"), 0.12, amp=0.3, decay=0.05),
                     tone(bell, freq("C7"), 0.3, amp=0.3, decay=0.1)),
    # A trembling slide: another screen.
    "screen-next": tone(sine, 500, 0.14, 1000, tremolo=45),
    "screen-prev": tone(sine, 1000, 0.14, 500, tremolo=45),
}
for name, samples in actions.items():
    write_wav(f"{demo}/sounds/{name}.wav", samples)


# --- tunes ----------------------------------------------------------------

def mix(length_seconds, voices):
    """voices: (start seconds, samples) pairs, added into one track."""
    track = [0.0] * int(length_seconds * RATE)
    for start, samples in voices:
        offset = int(start * RATE)
        for i, s in enumerate(samples[: len(track) - offset]):
            track[offset + i] += s
    return track


def hat(seconds):
    # A short burst of noise from a fixed generator, so that every run of
    # this script writes the same file.
    state, out = 12345, []
    for i in range(int(seconds * RATE)):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        out.append(((state >> 16) / 16384.0 - 1) * 0.06 * math.exp(-i / (0.012 * RATE)))
    return out


# The theme: C, A minor, F, G twice over, a lead over a walking bass and
# an off-beat hat, in eighth notes at 132 beats a minute.
eighth = 60 / 132 / 2
melody = [
    ("E5", 2), ("G5", 2), ("C6", 2), ("G5", 2),
    ("A5", 3), ("G5", 1), ("E5", 2), ("C5", 2),
    ("F5", 2), ("A5", 2), ("C6", 2), ("A5", 2),
    ("G5", 3), ("F5", 1), ("E5", 2), ("D5", 2),
    ("E5", 2), ("G5", 2), ("C6", 2), ("D6", 2),
    ("E6", 3), ("D6", 1), ("C6", 2), ("A5", 2),
    ("F5", 2), ("A5", 2), ("G5", 2), ("B5", 2),
    ("C6", 8),
]
bass_roots = ["C3", "A2", "F2", "G2", "C3", "A2", "F2", "G2", "C3"]
voices, at = [], 0.0
for index, (note, length) in enumerate(melody):
    last = index == len(melody) - 1  # rings on over the closing chord
    voices.append((at, tone(soft_square, freq(note), length * eighth * (1.6 if last else 0.92),
                            amp=0.28, attack=0.006, decay=0.9 if last else 0.5, vibrato=5)))
    at += length * eighth
for bar, root in enumerate(bass_roots):
    f = freq(root)
    steps = [f, f * 2, f * 1.5, f * 2] * 2 if bar < len(bass_roots) - 1 else [f]
    for step, fb in enumerate(steps):
        start = (bar * 8 + step) * eighth
        length = eighth * 0.85 if len(steps) > 1 else 1.4
        voices.append((start, tone(triangle, fb, length, amp=0.34, attack=0.004, decay=0.25 if len(steps) > 1 else 0.6)))
    if bar < len(bass_roots) - 1:
        for step in range(1, 8, 2):
            voices.append(((bar * 8 + step) * eighth, hat(0.05)))
end = (len(bass_roots) - 1) * 8 * eighth + 1.6
write_wav(f"{work}/theme.wav", mix(end, voices))

# The jingle: A minor, F, C and E arpeggiated in sixteenths at 100 beats a
# minute, a bell on each chord, ending on A.
sixteenth = 60 / 100 / 4
chords = [("A3", "C4", "E4", "A4"), ("F3", "A3", "C4", "F4"),
          ("C4", "E4", "G4", "C5"), ("E3", "G#3", "B3", "E4")]
voices = []
for c, chord in enumerate(chords):
    base = c * 8 * sixteenth
    pattern = [0, 1, 2, 3, 2, 1, 2, 3]
    for step, index in enumerate(pattern):
        voices.append((base + step * sixteenth,
                       tone(triangle, freq(chord[index]) * 2, sixteenth * 0.9, amp=0.3, decay=0.12)))
    voices.append((base, tone(bell, freq(chord[3]) * 2, 8 * sixteenth, amp=0.18, decay=0.4)))
    voices.append((base, tone(sine, freq(chord[0]) / 2, 8 * sixteenth * 0.95, amp=0.35, decay=0.5)))
final = len(chords) * 8 * sixteenth
voices.append((final, tone(bell, freq("A5"), 1.2, amp=0.3, decay=0.35)))
voices.append((final, tone(triangle, freq("A3"), 1.2, amp=0.3, decay=0.4)))
voices.append((final, tone(sine, freq("A2"), 1.2, amp=0.35, decay=0.5)))
write_wav(f"{work}/jingle.wav", mix(final + 1.2, voices))

# The lullaby: slow, low and soft, sine tones only, a melody in the third
# octave over a bass an octave down, at 72 beats a minute. Having no bright
# voice at all, it is far lower in pitch throughout than the other two
# tunes, which is what tells it apart by ear and in the tests.
beat = 60 / 72
tune = [
    ("C4", 2), ("G3", 1), ("A3", 1), ("E3", 2), ("G3", 2),
    ("F3", 1), ("E3", 1), ("D3", 1), ("F3", 1), ("E3", 4),
    ("C4", 2), ("B3", 1), ("A3", 1), ("G3", 2), ("E3", 2),
    ("F3", 1), ("D3", 1), ("B2", 1), ("D3", 1), ("C3", 4),
]
lows = ["C2", "A1", "F1", "G1", "C2", "E2", "F1", "G1"]
voices, at = [], 0.0
for note, length in tune:
    voices.append((at, tone(sine, freq(note), length * beat * 0.95, amp=0.4, attack=0.03, decay=1.2)))
    at += length * beat
for bar, low in enumerate(lows):
    voices.append((bar * 4 * beat, tone(sine, freq(low) * 2, 3.9 * beat, amp=0.3, attack=0.05, decay=2.0)))
write_wav(f"{work}/lullaby.wav", mix(at + 2 * beat, voices))
PY

lame --silent -m m -b 48 "$work/theme.wav" "$demo/music/theme.mp3"
lame --silent -m m -b 48 "$work/jingle.wav" "$demo/music/jingle.mp3"
lame --silent -m m -b 48 "$work/lullaby.wav" "$demo/music/lullaby.mp3"

# The playlist in order: the theme plays first, since the playlist moves on
# from its first line before it plays anything. Every song is MP3, which
# tell when they end, so the playlist goes round for as long as the demo runs.
# Three songs, so that NEXT_SONG and PREV_SONG lead to different ones.
printf '%s\n' 'music\jingle.mp3' 'music\theme.mp3' 'music\lullaby.mp3' | crlf "$demo/music/playlist.txt"

# The sound map, in the form the program writes it. Changing the songs
# does not sound: the new song is all the answer needed.
#   code|sound file
sounds=(
  "0|sounds\game-next.wav"
  "1|sounds\game-prev.wav"
  "2|sounds\category-next.wav"
  "3|sounds\category-prev.wav"
  "4|sounds\select.wav"
  "5|sounds\exit.wav"
  "6|sounds\page-up.wav"
  "7|sounds\page-down.wav"
  "8|sounds\emulator-next.wav"
  "9|sounds\emulator-prev.wav"
  "12|sounds\favourite.wav"
  "13|sounds\screen-next.wav"
  "14|sounds\screen-prev.wav"
  "15|sounds\exit.wav"
)
{
  echo '<SoundMap>'
  echo '<PlayListFileName>music\playlist.txt</PlayListFileName>'
  echo '<PlayMp3>True</PlayMp3>'
  echo '<Random>False</Random>'
  echo '<SoundMapEvents>'
  echo "<NumberEvents>${#sounds[@]}</NumberEvents>"
  i=0
  for row in "${sounds[@]}"; do
    echo "<Entry_$i>"
    echo "<SoundFile>${row#*|}</SoundFile>"
    echo "<EventCode>${row%%|*}</EventCode>"
    echo "</Entry_$i>"
    i=$((i + 1))
  done
  echo '</SoundMapEvents>'
  echo '</SoundMap>'
} | crlf "$demo/config/soundmap.smp"
