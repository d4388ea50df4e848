// A float whose value is whole stays a float, also across a saved and reloaded state.
VAR total = 0
~ total = 1.5 + 1.5
Total {total}, halved {total / 2}.
~ temp t = 0.5 * 4
Temporary {t}, thirded {t / 3}.
* Keep going
- After the choice the total halves to {total / 2} and is {total == 3}.
~ total = total * 2
Doubled {total}, quartered {total / 4}.
-> END
