// roundtrip: 0
// White space is collapsed and trimmed, glue joins lines, escapes and empty lines.
Hello,   world.   Several    spaces   collapse.
	Leading tabs and spaces go.    
Trailing spaces go too.     
A line <>
glued to the next.
Glue at the start
<> of a line also joins.
Glue across a divert -> glued_knot

== glued_knot
<> lands here.
Escaped characters: \# not a tag, \{ braces \}, a backslash \\ and a slash // not a comment?
Inline {""}empty string{" "}and a space.
A line with a {"var"}iable-like interpolation.
-> blank_lines

== blank_lines
Before the blank lines.


After the blank lines.
{false: hidden} Only this shows.
{true:Shown when true.}
-> glue_in_functions

== glue_in_functions
Start {say("middle")} end.
{say("alone")}
Sentence <>
{say("glued")}
<> and closed.
-> collapse

== collapse
~ temp empty = ""
Around {empty} an empty value.
{empty}
{empty}  {empty}
Ends with a space then glue <>
    <>   followed by spaces.
Number {1}{2} {3}  .
-> choice_whitespace

== function say(word)
~ return "  " + word + "  "

== choice_whitespace
*   Spaced    choice   text   [ with  bracket ]   and    output
    After  the   choice.
-   Gather    line    with   spaces.
    -> END
