// roundtrip: 0
// Visit counts of knots, stitches and gathers, TURNS, TURNS_SINCE, CHOICE_COUNT and READ_COUNT.
-> hub

== hub
Hub visit {hub}, turn {TURNS()}, turns since the shop {TURNS_SINCE(-> shop)}.
{shop: The shop was visited {shop} times.}
Read count of the hub: {READ_COUNT(-> hub)}, of the well: {READ_COUNT(-> shop.well)}.
* Go to the shop -> shop
* Go to the well -> shop.well
+ {CHOICE_COUNT() >= 1} Finish (offered as choice {CHOICE_COUNT() + 1})
  -> finish
+ {hub > 3} Give up
  -> finish
+ Wait a turn
  -> hub

== shop
In the shop, visit {shop}.
-> hub
= well
At the well, visit {well}, turns since the hub {TURNS_SINCE(-> hub)}.
- (splash) A splash, heard {splash} times.
-> hub

== finish
Finished at turn {TURNS()}, the hub seen {hub} times, the well {shop.well} times.
Turns since a knot never seen: {TURNS_SINCE(-> never)}.
-> END

== never
-> END
