#!/usr/bin/env bash
# Makes the fourteen voice clips of the time announcement in resources/clips
# with espeak-ng's Mandarin voice and sox. Every clip is a 16000 Hz mono
# 16-bit PCM WAV whose word starts at the first sample and sounds for about
# the time the announcement allows it, followed by silence (zero samples) up
# to the clip's full length.
#
#   tools/make-voice-clips/make-voice-clips.sh [output-folder]
set -euo pipefail

root=$(cd "$(dirname "$0")/../.." && pwd)
out=${1:-$root/resources/clips}
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# number  file      word        sound-ms  data-bytes
clips=(
  "1  digit0   零          402  36868"
  "2  digit1   一          292  33342"
  "3  digit2   二          258  32256"
  "4  digit3   三          385  36312"
  "5  digit4   四          379  36126"
  "6  digit5   五          381  36190"
  "7  digit6   六          328  34490"
  "8  digit7   七          369  35798"
  "9  digit8   八          304  33718"
  "10 digit9   九          437  37980"
  "11 opening  现在时间是  910  53128"
  "12 ten      十          453  38498"
  "13 hour     点          266  32502"
  "14 minutes  分          396  36678"
)

# Trims leading and trailing silence and converts to the clip format.
# sox's dithering stays off (-D) so that the padded silence is exact zeros.
trim_to_word() {  # in.wav out.raw [extra sox effects...]
  local in=$1 raw=$2
  shift 2
  sox -D "$in" -r 16000 -c 1 -b 16 -e signed-integer -t raw "$raw" \
    gain -2 "$@" silence 1 0.005 0.5% reverse silence 1 0.005 0.5% reverse
}

sound_ms() {  # raw -> milliseconds
  echo $(( $(stat -c %s "$1") / 32 ))
}

for entry in "${clips[@]}"; do
  read -r number name word want bytes <<<"$entry"
  # First pass at the normal speed, then at the speed that brings the word
  # close to its time, then a small tempo change for the rest.
  espeak-ng -v cmn -w "$work/plain.wav" "$word"
  trim_to_word "$work/plain.wav" "$work/plain.raw"
  have=$(sound_ms "$work/plain.raw")
  speed=$(( 175 * have / want ))
  (( speed < 80 )) && speed=80
  (( speed > 450 )) && speed=450
  espeak-ng -v cmn -s "$speed" -w "$work/word.wav" "$word"
  trim_to_word "$work/word.wav" "$work/word.raw"
  have=$(sound_ms "$work/word.raw")
  tempo=$(awk -v h="$have" -v w="$want" 'BEGIN { printf "%.4f", h / w }')
  trim_to_word "$work/word.wav" "$work/word.raw" tempo -s "$tempo"
  samples=$(( bytes / 2 ))
  padding=$(( samples - $(stat -c %s "$work/word.raw") / 2 ))
  (( padding >= 0 )) || { echo "$word sounds longer than its clip" >&2; exit 1; }
  file=$(printf '%02d-%s.wav' "$number" "$name")
  sox -D -t raw -r 16000 -c 1 -b 16 -e signed-integer "$work/word.raw" \
    "$out/$file" pad 0 "${padding}s"
  printf '%s  %-10s sound %4d ms (wanted %d)\n' "$file" "$word" "$(sound_ms "$work/word.raw")" "$want"
done
