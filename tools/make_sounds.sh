#!/usr/bin/env bash
# Makes the game's sound effects in assets/sounds with sox (Debian package "sox"). `-R` makes
# every run produce the same bytes, so the committed files can be checked against a fresh run:
#   tools/make_sounds.sh && git diff --stat assets/sounds
set -euo pipefail
out="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/assets/sounds"
mkdir -p "$out"
fmt=(-r 22050 -c 1 -b 16)
s() { sox -R -n "${fmt[@]}" "$out/$1.wav" "${@:2}"; }

# A spade in soil: a short low noise burst.
s dig synth 0.35 brownnoise lowpass 1200 fade q 0.005 0.35 0.25 norm -3
# A UI button: a short high blip.
s click synth 0.05 sine 1800 fade q 0.002 0.05 0.04 norm -6
# Soil poured from the bucket: a longer soft hiss that swells and fades.
s sand_pouring synth 1.4 pinknoise lowpass 2500 tremolo 9 40 fade q 0.15 1.4 0.6 norm -6
# Stones poured: rumbling noise with a rattle.
s stones_pouring synth 1.4 brownnoise lowpass 900 tremolo 23 80 fade q 0.05 1.4 0.6 norm -4
# Dynamite: a deep boom with a long tail.
s explosion synth 1.6 brownnoise lowpass 400 fade q 0.003 1.6 1.4 norm -1
# A lamp breaking: a bright crack and a falling ring.
s lamp_break synth 0.4 whitenoise gain -8 highpass 3000 synth 0.4 sine amod 2600-900 fade q 0.002 0.4 0.35 norm -6
# A burning fuse: a bright crackling hiss that loops without a seam (no fades).
s fuse_hiss synth 1.0 whitenoise highpass 2500 tremolo 23 70 gain -16
# Money from a sale: two rising chime notes.
sox -R -n "${fmt[@]}" "$out/coins.wav" synth 0.12 sine 1320 synth 0.12 sine amod 1980 : \
    synth 0.25 sine 1760 synth 0.25 sine amod 2640 fade q 0.002 0.25 0.2 norm -6
# A treasure picked up: a soft upward sweep.
s pickup synth 0.2 sine 500-1100 fade q 0.01 0.2 0.12 norm -6
# A treasure breaking out of the ground: a dull thump of soil under a short rising chirp.
sox -R -n "${fmt[@]}" "$out/treasure_pop.wav" synth 0.3 brownnoise lowpass 500 fade q 0.002 0.3 0.25 gain -4 : \
    synth 0.18 sine 700-1500 fade q 0.005 0.18 0.1 gain -8 norm -4
# The jetpack's burner, seamless for looping.
s jetpack synth 1.0 brownnoise lowpass 700 norm -8
# A footstep on soil: a short dull thud; two of them, a little apart in pitch, alternate.
s footstep_1 synth 0.14 brownnoise lowpass 500 fade q 0.004 0.14 0.1 norm -9
s footstep_2 synth 0.14 brownnoise lowpass 700 fade q 0.004 0.14 0.1 norm -10
# The player hurt by a fall or a blast: a falling buzz with a thump under it.
s hurt synth 0.32 sawtooth 220-110 synth 0.32 brownnoise mix lowpass 1100 fade q 0.005 0.32 0.22 norm -5
# The shovel's battery is empty: two falling beeps.
sox -R -n "${fmt[@]}" "$out/low_battery.wav" synth 0.13 square 880 gain -8 lowpass 3000 : \
    synth 0.22 square 587 gain -8 lowpass 3000 fade q 0.003 0.22 0.12 norm -10
# The wheel loader's diesel, seamless for looping (whole periods in 2 s): idling, a low buzz with
# firing pulses; working, the same engine higher and rougher. The game blends the two by load.
s loader_engine_idle synth 2.0 sawtooth 42 synth 2.0 brownnoise mix lowpass 420 tremolo 21 55 norm -9
s loader_engine_load synth 2.0 sawtooth 71 synth 2.0 brownnoise mix lowpass 900 tremolo 35.5 45 norm -7
# The hydraulics of the arm and bucket, seamless: a pump's whine over a hiss.
s loader_hydraulics synth 2.0 sine 420 synth 2.0 pinknoise mix lowpass 2400 highpass 150 tremolo 6 20 norm -10
# The bucket scraping into soil: gritty low noise with a slow grind, seamless for looping.
s bucket_dig synth 1.2 brownnoise lowpass 1600 highpass 120 tremolo 6 35 norm -9
# Soil sliding off the bucket's lip: a short soft rush.
s bucket_tip synth 0.45 pinknoise lowpass 1800 fade q 0.03 0.45 0.3 norm -10
# A lump caught by the processor: a thud and a short metallic rattle of the screen.
s processor synth 0.3 brownnoise synth 0.3 square mix 95 lowpass 900 fade q 0.005 0.3 0.22 norm -8
echo "sounds written to $out"
