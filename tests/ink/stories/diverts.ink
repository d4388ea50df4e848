// roundtrip: 0
// Diverts between knots and stitches, relative stitch names, diverts inside conditionals, knots
// entered at their first stitch, and END versus DONE.
-> start

== start
Start knot.
-> house.kitchen

== house
Never printed: diverting to a stitch skips the knot's opening.
= kitchen
In the kitchen.
-> hall
= hall
In the hall, reached by a relative stitch name.
{ house.kitchen: -> garden }
Not printed either.
-> DONE

== garden
= gate
The garden gate, the first stitch.
-> garden.pond
= pond
By the pond.
* Go back [] to the house.
  -> again
* Finish
  -> finish

== again
Back again, then a divert inside an inline condition {true:-> finish}
-> DONE

== finish
{ garden.pond > 0: The pond was seen.|No pond.}
-> END
