// String comparison, containment, concatenation with other types, and strings built in functions.
VAR first = "ink"
VAR second = "inkle"
VAR empty = ""
Equal: {first == "ink"} {first == second} {first != second} {empty == ""}.
Contains: {second ? first} {first ? second} {second ? "kl"} {second !? "zz"} {first ? ""}.
Concatenation: {first + second} {first + 5} {first + 2.5} {first + true} {"" + 7}.
~ temp built = first + " and " + second
Built: {built}. Length-like checks: {built ? " and "}.
Nested: {shout(first)} {shout(shout("a"))}.
Strings in conditions: {first == "ink": matched|not matched} {empty: non-empty|empty}.
Comparison of a number and its text: {"5" == "5"}.
A string with "quotes" and a number {5} and {"text in braces"}.
-> END

== function shout(s)
~ return s + "!"
