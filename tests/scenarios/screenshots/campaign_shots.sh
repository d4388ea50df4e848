#!/usr/bin/env bash
# Screenshots of the demo campaign's key screens, each on a fresh data folder: the automatic
# player plays up to a line (--max-lines N --screenshot), or leaves after a line and a script
# resumes the game there and taps on as a player would.
# Usage: campaign_shots.sh BUILD-DIR OUT-DIR   (line numbers as the demo campaign stands)
set -euo pipefail
build=$1 out=$2
mkdir -p "$out"
game=("$build/bin/parlowen" --headless --resources "$build/Resources")
at_line() {  # N NAME
  local data; data=$(mktemp -d)
  "${game[@]}" --autoplay --away-on-wait --max-lines "$1" --screenshot "$out/$2.png" --data-dir "$data" >/dev/null
}
after_line() {  # N NAME SCRIPT-STEPS
  local data; data=$(mktemp -d)
  "${game[@]}" --autoplay --away-on-wait --quit-after-lines "$1" --data-dir "$data" >/dev/null
  printf 'seconds 1.7\ntap Resume Button\nseconds 1\n%s\n' "$3" >"$data/$2.script"
  "${game[@]}" --script "$data/$2.script" --data-dir "$data" >/dev/null
}
at_line 16 in_person_two_characters
at_line 9 chat
at_line 97 blog_writer
at_line 123 ending
after_line 59 cutscene "tap In Person Input
seconds 1
screenshot $out/cutscene_pause.png
seconds 5
screenshot $out/cutscene_continue.png
tap Cutscene Continue Button
seconds 1
tap In Person Input
seconds 1
screenshot $out/chapter_complete.png"
after_line 61 timer "tap In Person Input
seconds 3
screenshot $out/generic_timer.png"
after_line 66 journey "tap In Person Input
seconds 5
screenshot $out/journey.png"
