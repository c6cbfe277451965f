#!/usr/bin/env bash
# Speaks the demo's voiced lines with espeak-ng and keeps them as Ogg Vorbis.
# The .ogg files are committed; run this again only after changing a line.
# Needs: apt-get install espeak-ng vorbis-tools
set -euo pipefail
cd "$(dirname "$0")"
speak() {  # NAME VOICE TEXT
  espeak-ng -v "$2" -s 150 -w "$1.wav" "$3"
  oggenc -Q -q 3 -o "$1.ogg" "$1.wav"
  rm "$1.wav"
}
speak MAM001 ja "また来たのか。ここには何もないぞ"
speak MAM002 ja "灯りはな、見る者がいる限り消えんのだ"
speak AKA001 ja+f3 "それでも、ここに来たかったんです"
