// roundtrip: 0
// Glue in awkward places: at knot ends before diverts, inside conditionals and functions, before
// choices, around blank lines, and text split over several evaluated pieces.
VAR n = 2
Start of a line <>
-> second

== second
<> continues in another knot <>
-> third

== third
and a third.
{n > 1:
  Conditional block line one <>
  glued to line two.
}
{n > 1: Inline <>} glued after an inline conditional.
Function glue: {wrap("x")} and <>
~ emit("emitted")
<> done.
Before the choices <>
* Choice A
  Picked A <>
  -> tail
* Choice B
  Picked B.
  -> tail

== tail
<> and the tail.
Line.

<>
Glue after an empty line.
{n}<>
{n}
Text {n}
<> {n} glued with spaces around.
A value, a space, then glue: {n} <>
{n} follows.
A string, a tab, then glue: {"x"}	<>
after the tab.
A value then glue across a divert {n} <>
-> last

== last
lands with its space.
-> END

== function wrap(s)
~ return "[" + s + "]"

== function emit(s)
<>{s}<>
