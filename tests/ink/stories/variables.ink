// roundtrip: 0
// Global variables, temporaries, constants, assignment forms and printing of each type.
CONST LIMIT = 10
CONST GREETING = "Hi"
VAR count = 3
VAR ratio = 1.25
VAR name = "Ada"
VAR flag = true
VAR nothing_yet = 0
{GREETING}, {name}: count {count}, ratio {ratio}, flag {flag}, limit {LIMIT}.
~ count = count + 1
~ count += 2
~ count -= 1
~ count++
~ count--
~ temp local = count * 2
Count is {count}, the temporary is {local}.
~ ratio = ratio * 2
~ flag = not flag
~ name = name + " Lovelace"
Now ratio {ratio}, flag {flag}, name {name}.
~ nothing_yet = LIMIT - count
Distance to the limit: {nothing_yet}.
-> with_temps(5)

== with_temps(start)
~ temp total = start
~ total = total + LIMIT
Parameter {start}, temporary {total}.
~ start = 1
The parameter is a local copy: {start}.
-> changes

== changes
* Add one to the count
  ~ count++
* Double the count
  ~ count = count * 2
- The count ends at {count}.
{count > 9: Big.|Small.}
-> END
