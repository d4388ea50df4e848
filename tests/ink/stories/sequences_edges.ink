// seeds: 1 5 77 -1 2147483647
// roundtrip: 0
// Sequences at the edges: nested sequences, sequences in choice text (evaluated for the list and
// again for the chosen line), shuffles in threads and functions, and sequences with diverts.
VAR n = 0
-> loop

== loop
~ n++
Nested: {&outer {~x|y|z}|plain|{!once inner|}}.
Function shuffle: {pick()}.
<- offers
* [Stop] -> finish
- -> loop

== offers
* {n < 4} Option {&one|two|three|four} with {~heads|tails}
  Took it.
  -> loop
+ Sticky {n}: {stopping|first|later}
  Sticky taken.
  -> loop

== function pick()
~ return "{~p1|p2|p3|p4}"

== finish
{&->end_a|->end_b}

== end_a
Ending A after {n} rounds.
-> END

== end_b
Ending B.
-> END
