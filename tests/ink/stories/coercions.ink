// Mixed-type operations: booleans in arithmetic and comparisons, ints with floats, numbers with
// strings, MIN, MAX and rounding functions on ints, and truthiness of each type.
VAR yes = true
VAR no = false
VAR i = 7
VAR f = 2.5
Bool arithmetic: {yes + 1} {yes + yes} {no * 5} {yes == 1} {no == 0} {yes != no}.
Bool logic on numbers: {not 0} {not 3} {1 and 2} {0 or 0} {i && f}.
Int with float: {i / f} {i - f} {i * f} {i > f} {i == 7} {f * 2 > i} {i % 4}.
Min and max: {MIN(i, f)} {MAX(i, f)} {MIN(3, 3)} {MAX(-1, -4)}.
On ints: {FLOOR(i)} {CEILING(i)} {INT(i)} {FLOOR(i) / 2} {FLOAT(i) / 2}.
Strings with numbers: {"n" + i} {"f" + f} {i + "s"} {"" + yes} {"a" + no}.
String equality with numbers: {"7" == "" + i} {"" + i == "7"}.
Truthiness: {i: i is true} {f: f is true} {"x": x is true} {no: |no is false} {0.0: |zero float is false}.
-> END
