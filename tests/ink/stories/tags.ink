// roundtrip: 0
// Global tags, knot tags, line tags, dynamic tags and choice tags.
# global one
# global two
VAR mood = "calm"
Opening line. # line_a
A line with two tags # first #second
Tags on their own line below.
# own_line
Then this line.
A dynamic tag # mood:{mood}
Tag spacing #   spaced    tag   #second	#	third
-> knot

== knot
# knot_tag
First line of the knot.
* A choice # choice_tag
  Output after the tagged choice.
* [Bracketed # inner_tag] after bracket # outer_tag
  Output after the bracket choice.
* Tag with {mood} dynamic # dyn_{mood}
- Gathered. # gather_tag
~ mood = "tense"
Now {mood}. # mood_{mood}
-> stitchy

== stitchy
= first
# stitch_tag
Inside the stitch.
-> END
