// Integer, float, boolean and mixed arithmetic and comparisons (non-negative operands for division).
VAR a = 17
VAR b = 5
VAR f = 2.5
VAR g = 0.25
Integers: {a + b} {a - b} {b - a} {a * b} {a / b} {a % b} {-a} {a / 1} {0 / b}.
Floats: {f + g} {f - g} {f * g} {f / g} {f * 3} {7.5 / 2} {f + 1}.
Mixed: {a * 0.5} {b + 0.75} {10 / 4} {10 % 3} {a / 4.5 > 3} {b * 1.5}.
Comparisons: {a > b} {a < b} {a >= 17} {a <= 16} {a == 17} {a != 17} {f > 2} {f == 2.5} {g < f}.
Booleans: {true and false} {true or false} {not true} {true && true} {false || false} {!false}.
Bool values: {true} {false} {a > b and b > 0} {a == b or f > g}.
Precedence: {2 + 3 * 4} {(2 + 3) * 4} {20 - 6 - 4} {100 / 10 / 5} {2 * 3 % 4}.
Functions: {POW(2, 10)} {FLOOR(f) + 0} {CEILING(f) + 0} {INT(f)} {FLOAT(b) / 2} {MIN(a, b)} {MAX(a, b)}.
Unary minus: {-f} {-(a - b)} {- 3 + 5}.
Truthiness: {1: one is true} {0: zero is true|zero is false} {"": empty is true|empty is false}.
-> END
