// roundtrip: 0
// Threads: choices gathered from several threaded knots, threads with parameters, and DONE ending
// a thread while the main flow goes on.
VAR visited_kitchen = false
-> room

== room
You stand in the hall.
<- kitchen_door
<- garden_door("sunny")
<- chatter
* Stay put
  You stay.
  -> END

== kitchen_door
* Enter the kitchen
  ~ visited_kitchen = true
  The kitchen smells of bread.
  -> room_again

== garden_door(weather)
It is {weather} outside.
* Step into the {weather} garden
  Flowers everywhere.
  -> room_again

== chatter
Someone is talking in the next room.
-> DONE

== room_again
Back in the hall{visited_kitchen: after the kitchen}.
<- garden_door("rainy")
* Leave
  -> END
