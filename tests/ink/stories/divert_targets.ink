// roundtrip: 0
// Divert targets held in variables, passed as parameters, compared, printed and diverted to.
VAR next = -> cellar
VAR other = -> attic
-> start

== start
{next == -> cellar: The variable points at the cellar.}
{next != other: Two different targets.}
~ temp copy = next
{copy == next: A copy compares equal.}
-> go(next)

== go(-> where)
Going somewhere.
-> where

== cellar
The cellar.
~ next = -> attic
-> visit_twice(-> attic, -> garden)

== attic
The attic, seen {attic} times.
-> DONE

== visit_twice(-> first, -> then)
-> tunnel_to(first) ->
-> then

== attic_tunnel
-> DONE

== garden
The garden. Choose a room by target.
* [Cellar again] -> choose(-> cellar_end)
* [Attic again] -> choose(other)

== choose(-> target)
Chosen.
-> target

== cellar_end
Cellar end.
-> END

== tunnel_to(-> target)
Through a tunnel, then back.
->->
