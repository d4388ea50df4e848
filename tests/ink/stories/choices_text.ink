// roundtrip: 0
// Choice text: suppressed parts, mixed brackets, choices with expressions, labels and conditions.
VAR coins = 3
VAR name = "Ada"
-> start

== start
* "Hello[."]," I said to {name}.
* [Say nothing] Silence.
* Mixed [bracket text] output {coins} coins.
* {coins > 2} {coins < 2} Never shown: both conditions must hold.
* {coins > 2} Rich enough ({coins}).
- (after_first) Gathered at the label.
-> second

== second
* (greet) Greet
  Greeted.
* (wave) Wave
  Waved.
- {greet: You greeted.} {wave: You waved.}
- Visits: greet {greet} wave {wave} after_first {start.after_first}.
* {second.greet} [Greet again] Greeted again.
* {not second.greet} [Greet late] Greeted late.
- -> END
