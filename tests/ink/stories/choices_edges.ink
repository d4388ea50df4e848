// roundtrip: 0
// Choices at the edges: more than nine options, a sticky fallback, choices whose text calls
// functions, dynamic choice tags, a fallback inside a nested weave, and choices that divert back
// into the knot that offered them.
VAR picks = 0
-> many

== many
Pick a number.
* One
* Two
* Three
* Four
* Five
* Six
* Seven
* Eight
* Nine
* Ten
* Eleven
- You picked. <>
~ picks++
Picks: {picks}.
-> dynamic

== dynamic
* Tagged {picks} # picked_{picks} # static
  Tagged choice taken.
* {picks > 5} Never offered.
* Rename {name(picks)}
  Renamed.
- -> nested

== nested
* Outer
  ** {false} Hidden inner
  ** -> fallback_inner
* Other outer
  -> again
- Gathered after the nested fallback.
-> again

== fallback_inner
The inner fallback ran.
-> nested_done

== nested_done
-> again

== again
~ picks++
Again {picks}.
+ {picks < 6} Loop back into this knot
  -> again
+ -> finish

== finish
Finished after {picks} picks.
-> END

== function name(n)
~ return "to n" + n
