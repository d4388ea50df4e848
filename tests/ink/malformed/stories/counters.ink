// A loop that raises a visit count, the thread counter and the turn index on every choice; saved
// states with those counters at their limits are loaded against it.
-> hub

== hub
Hub, visit {hub}, turn {TURNS()}.
<- side
+ Go out
  -> out

== side
+ Side door
  -> out

== out
Out.
-> hub
