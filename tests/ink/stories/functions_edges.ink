// roundtrip: 0
// Functions at the edges: deep recursion, references passed on through two calls, functions that
// return lists and divert targets, sequences and visit counts inside functions, functions in choice
// conditions and text, output and return value together, and a function called for its effect.
VAR total = 0
VAR log = ""
LIST colour = red, green, blue
Sum to 300 by recursion: {sum_to(300)}.
~ add_twice(total)
Total after passing the reference on: {total}.
Best colour: {best()}. Next after red: {after(red)}.
~ temp target = pick_target(2)
-> target

== two
Reached through a divert target returned by a function.
Counter: {counter()} {counter()} {counter()}.
Says and returns: {talk_and_return()}.
* {check("first")} Choice whose condition logs
* {check("second")} Another, {label("text")}
- The log: {log}.
-> END

== one
Not this one.
-> END

== function sum_to(n)
{ n <= 0:
  ~ return 0
}
~ return n + sum_to(n - 1)

== function add_twice(ref x)
~ add_one(x)
~ add_one(x)

== function add_one(ref y)
~ y = y + 1

== function best()
~ return (blue)

== function after(c)
~ return c + 1

== function pick_target(n)
{ n == 1:
  ~ return -> one
}
~ return -> two

== function counter()
~ return "{&a|b|c}"

== function talk_and_return()
(talking)
~ return "returned"

== function check(name)
~ log = log + name + ";"
~ return true

== function label(s)
~ return "<" + s + ">"
