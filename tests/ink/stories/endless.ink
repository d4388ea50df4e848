// roundtrip: 0
// seeds: 3
// A story that never ends: --auto stops each playthrough after 1000 choice points.
VAR steps = 0
-> walk

== walk
~ steps++
Step {steps}{steps % 250 == 0: , a milestone}.
+ Left
+ Right
  {~The wind blows.|Birds sing.|}
+ {steps % 3 == 0} Rest
- -> walk_again

== walk_again
-> walk
