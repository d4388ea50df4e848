// roundtrip: 0
// Tunnels: calls and returns, nested tunnels, tunnels with parameters and choices inside, chained
// tunnels, and tunnel onwards (->-> target) leaving through another knot.
VAR trips = 0
Leaving home.
-> travel("the station") ->
Back home after {trips} trips.
-> travel("the market") -> travel("the park") ->
Back again after {trips} trips.
-> detour ->
This line is skipped by the tunnel onwards divert.
== after_detour
After the detour, {trips} trips.
-> chooser ->
Chose inside a tunnel and returned.
-> END

== travel(place)
~ trips++
At {place}.
-> note ->
Leaving {place}.
->->

== note
(a note is taken)
->->

== detour
On a detour.
->-> after_detour

== chooser
Pick one inside the tunnel.
* Left
  Went left.
* Right
  Went right.
  -> deeper ->
- ->->

== deeper
Deeper still.
->->
