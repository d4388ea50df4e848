// roundtrip: 0
// Threads whose choices lead into gathers inside the thread, threads offering nested choices,
// a thread reached twice, and DONE in the main flow while threaded choices are still on offer.
VAR coins = 2
-> square

== square
The square.
<- vendor
<- fountain
-> DONE

== vendor
* Talk to the vendor
  "Buy something?"
  ** {coins > 0} Buy bread
     ~ coins--
     Bread bought.
  ** Walk away
  -- The vendor shrugs. {coins} coins left.
  -> square_again
* Ignore the vendor
- (vendor_done) Vendor gather reached.
-> square_again

== fountain
* Throw a coin
  ~ coins--
  Splash. {coins} coins left.
  -> square_again

== square_again
The square again, fountain seen {fountain} times.
<- fountain
+ Leave
  -> END
