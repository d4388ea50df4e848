// roundtrip: 0
// seeds: 0 1 2 7 123 99999 -5 2000000000 2147483647
// RANDOM draws depend on the story seed; SEED_RANDOM fixes the sequence; shuffles after reseeding.
Draws: {RANDOM(1, 6)} {RANDOM(1, 6)} {RANDOM(1, 100)} {RANDOM(-5, 5)} {RANDOM(3, 3)} {RANDOM(0, 1000000)}.
Shuffle before reseeding: {~a|b|c|d|e}.
* Reseed with 5
  ~ SEED_RANDOM(5)
* Reseed with 100
  ~ SEED_RANDOM(100)
* Keep the seed
- After: {RANDOM(1, 6)} {RANDOM(1, 6)} {RANDOM(1, 1000)} {RANDOM(10, 20)}.
Shuffle after: {~a|b|c|d|e} and {~v|w|x|y|z}.
-> rolls(4)

== rolls(left)
{left > 0:
  Roll {RANDOM(1, 20)}, shuffle {~x1|x2|x3}.
  -> rolls(left - 1)
}
* [Again] -> rolls(2)
* [Stop] -> END
