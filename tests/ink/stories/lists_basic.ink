// roundtrip: 0
// Lists: declaration with initial values, explicit numbers, assignment, adding and removing items,
// membership, printing, comparisons, lists as state machines, and items from numbers.
LIST kettle = cold, (boiling), warm
LIST doors = (front = 2), back = 5, (side = 9)
LIST mood = happy, sad, angry
VAR feelings = ()
The kettle is {kettle}. Doors open: {doors}.
~ kettle = warm
Now the kettle is {kettle}, value {LIST_VALUE(kettle)}.
~ kettle++
After ++ (past the end): [{kettle}] {LIST_COUNT(kettle)}.
~ kettle = cold
~ kettle++
After ++ from cold: {kettle}.
~ kettle--
After --: {kettle}.
~ doors += back
~ doors -= front
Doors now: {doors}.
~ feelings += happy
~ feelings += (sad, angry)
~ feelings -= sad
Feelings: {feelings}.
Has: {feelings has happy} {feelings has sad} {feelings hasnt sad} {feelings ? (happy, angry)} {feelings !? happy}.
Equality: {feelings == (happy, angry)} {feelings != (angry)} {() == ()}.
Ordering: {(happy) < (angry)} {(angry) > (sad)} {(happy, sad) <= (sad, angry)} {(angry) >= (happy)}.
From numbers: {mood(2)} {doors(5)} [{mood(9)}].
Item from a list by value: {LIST_VALUE(doors.side)} {LIST_VALUE(mood.angry)}.
Empty list prints as [{()}] and is {():true|false}.
{kettle == cold: Cold again.}
{doors has back: -> back_door}
Not reached.
-> END

== back_door
Through the back door with {LIST_COUNT(doors)} doors open.
* [Cheer up]
  ~ feelings = happy
* [Sulk]
  ~ feelings = sad
- Feeling {feelings}.
{feelings:
  - happy: A happy ending.
  - sad: A sad ending.
}
-> END
