#!/usr/bin/env bash
# Screenshots of the demo campaign's key screens, each on a fresh data folder: the automatic
# player plays up to a line (--max-lines N --screenshot), or leaves after a line and a script
# resumes the game there and taps on as a player would.
# Usage: campaign_shots.sh BUILD-DIR OUT-DIR   (line numbers as the demo campaign stands)
set -euo pipefail
build=$1 out=$2
mkdir -p "$out"
game=("$build/bin/parlowen" --headless --resources "$build/Resources")
# every data folder under one that goes when the script ends, however it ends
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
at_line() {  # N NAME
  local data; data=$(mktemp -d -p "$work")
  "${game[@]}" --autoplay --away-on-wait --max-lines "$1" --screenshot "$out/$2.png" --data-dir "$data" >/dev/null
}
after_line() {  # N NAME SCRIPT-STEPS
  local data; data=$(mktemp -d -p "$work")
  "${game[@]}" --autoplay --away-on-wait --quit-after-lines "$1" --data-dir "$data" >/dev/null
  printf 'seconds 1.7\ntap Resume Button\nseconds 1\n%s\n' "$3" >"$data/$2.script"
  "${game[@]}" --script "$data/$2.script" --data-dir "$data" >/dev/null
}
at_line 16 in_person_two_characters
at_line 9 chat
at_line 141 blog_writer
at_line 406 ending
after_line 85 cutscene "tap In Person Input
seconds 1
screenshot $out/cutscene_pause.png
seconds 5
screenshot $out/cutscene_continue.png
tap Cutscene Continue Button
seconds 1
tap In Person Input
seconds 1
screenshot $out/chapter_complete.png"
after_line 98 timer "tap In Person Input
seconds 3
screenshot $out/generic_timer.png"
after_line 103 journey "tap In Person Input
seconds 5
screenshot $out/journey.png"
# The chapter cards after swipes, at the canvas's size and a small window's: chapter 1 done,
# chapter 2 where the game stands, the later ones locked. The strip coasts before it snaps.
data=$(mktemp -d -p "$work")
"${game[@]}" --autoplay --away-on-wait --quit-after-lines 140 --data-dir "$data" >/dev/null
printf '%s\n' "seconds 1.7" "tap Chapters Button" "seconds 1" "screenshot $out/cards_current.png" \
  "drag 900 800 200 800" "seconds 3" "screenshot $out/cards_locked.png" \
  "screenshot $out/cards_locked_540.png 540x960" "drag 200 800 900 800" "seconds 3" \
  "drag 200 800 900 800" "seconds 3" "screenshot $out/cards_done.png" \
  "screenshot $out/cards_done_540.png 540x960" >"$data/cards.script"
"${game[@]}" --script "$data/cards.script" --data-dir "$data" >/dev/null
