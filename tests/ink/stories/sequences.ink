// seeds: 1 2 3 42 1000 -3 2147483600
// Sequences, cycles, once-only lists, shuffles (plain, once-only and stopping), and multi-line forms.
VAR n = 0
-> loop

== loop
~ n++
Round {n}: {stopping|one|two|last stays}, {&cycle a|cycle b|cycle c}, {!once x|once y}.
Shuffle: {~red|green|blue|yellow}. Once shuffle: {!~p|q|r}. Empty parts: {~||x}.
{stopping:
  - Multi one.
  - Multi two.
  - Multi last.
}
{shuffle:
  - Shuffled block A.
  - Shuffled block B.
  - Shuffled block C.
}
{shuffle once:
  - Shuffle once 1.
  - Shuffle once 2.
}
{shuffle stopping:
  - Shuffle stopping 1.
  - Shuffle stopping 2.
  - Shuffle stopping final.
}
{cycle:
  - Cycle block 1.
  - Cycle block 2.
}
{once:
  - Once block 1.
}
{n < 7: -> loop}
{~Also a shuffle|Of the last|Round}.
-> END
