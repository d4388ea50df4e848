// roundtrip: 0
// EXTERNAL functions not bound by the host fall back to their ink definitions: values, text output,
// several arguments, use in conditions and choices.
EXTERNAL add(a, b)
EXTERNAL greet(name)
EXTERNAL is_ready()
EXTERNAL play_sound(name)
Sum: {add(2, 3)}. Greeting: {greet("Ada")}.
{is_ready(): Ready.|Not ready.}
~ play_sound("bell")
After the sound.
* {add(1, 1) == 2} Two is two
* Say {greet("Bo")}
- Total {add(add(1, 2), add(3, 4))}.
-> END

== function add(a, b)
~ return a + b

== function greet(name)
~ return "hello " + name

== function is_ready()
~ return true

== function play_sound(name)
(sound {name})
