// roundtrip: 0
// Tunnels and threads together: threads inside a tunnel, a tunnel taken from a threaded choice,
// tunnels through divert-target variables, tunnel onwards to a variable and with arguments.
VAR side_trip = -> lookout
VAR where_next = -> plaza
-> market ->
Back from the market.
-> side_trip ->
-> crossroads

== market
At the market.
<- stall("apples")
<- stall("pears")
* [Leave the market]
  Leaving the market.
- ->->

== stall(fruit)
* Buy {fruit}
  Bought {fruit}.
  -> purse ->
  ->->

== purse
(the purse gets lighter)
->->

== lookout
From the lookout you see far.
->->

== crossroads
At the crossroads.
<- signpost
* Follow the road
  -> walk ->
  -> END

== signpost
* Read the signpost
  -> read_sign(3) ->
  -> crossroads

== read_sign(miles)
The sign says {miles} miles.
->-> where_next

== walk
Walking on.
->-> ending("by road")

== plaza
A plaza, reached by tunnel onwards to a variable.
-> END

== ending(how)
The end, {how}.
-> END
