// roundtrip: 0
// Fallback (invisible default) choices, with content and with a divert, and after conditions fail.
VAR key = false
VAR tries = 0
-> door

== door
The door, after {tries} tries.
* {key} Unlock it
  It opens.
  -> END
* {tries < 1} Search the drawer
  You find a key.
  ~ key = true
  ~ tries++
  -> door
* Look around
  Nothing of use.
  ~ tries++
  -> door
* ->
  Nothing left to do here, so the story moves on by itself.
  -> corridor

== corridor
A corridor with one real option.
* Walk on
  Walking.
* -> ending
- -> corridor

== ending
The fallback took you to the end.
-> END
