// roundtrip: 0
// Once-only and sticky choices in a loop, fallback choices when the others are used up.
VAR round = 0
-> hub

== hub
~ round = round + 1
Round {round}, hub seen {hub} times.
* Once-only A
  Took A.
* Once-only B
  Took B.
+ {round < 4} Sticky until round four
  Took the sticky one.
+ {round == 3} Leave
  Leaving.
  -> END
* -> fallback
- -> loop

== loop
-> hub

== fallback
Only the fallback was left after {round} rounds.
-> END
