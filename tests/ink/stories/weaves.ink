// roundtrip: 0
// Nested choices, gathers at several levels, labelled gathers and options, loops back to labels.
-> talk

== talk
"Where to?" she asked.
* "North."
  ** "Far north."
     Very far.
  ** "Just a little."
     Not far.
  -- (north_gather) North it is.
* "South."
  ** "By boat."
     *** "Slowly."
     *** "Quickly."
     --- Waves.
  ** "On foot."
  -- South it is.
* (stay) "Nowhere."
- (done_talking) The talk ends{talk.north_gather: , heading north| }.
- (loop)
* {loop < 3} [Ask again]
  Asked {loop} times.
  -> loop
* [Stop]
- {stay: You stayed.} Loop count {loop}.
-> END
