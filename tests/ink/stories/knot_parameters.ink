// roundtrip: 0
// Knots and stitches with parameters: by value and by reference, divert targets as arguments and
// in TURNS_SINCE and READ_COUNT, stitches with parameters, and recursion through knots.
VAR gold = 5
VAR last = -> market
-> market

== market
~ last = -> market
Market with {gold} gold.
* [Spend two] -> spend(2, gold)
* [Count down from three] -> countdown(3)
* [Visit the stall] -> market.stall("apples", -> harbour)

= stall(item, -> then)
A stall selling {item}.
-> then

== spend(amount, ref purse)
~ purse = purse - amount
Spent {amount}, {purse} left in the purse, {gold} gold overall.
-> harbour

== countdown(n)
{n}...
{ n > 0:
  -> countdown(n - 1)
}
Lift off.
-> harbour

== harbour
At the harbour. Turns since the market: {TURNS_SINCE(last)}, market read {READ_COUNT(last)} times.
{last == -> market: The last place was the market.}
* [Back to the market] -> market
* [Finish] -> END
