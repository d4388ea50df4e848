// Integer division and remainder truncate toward zero, whatever the signs.
VAR minus_seven = -7
VAR seven = 7
Division: {minus_seven / 2} {seven / -2} {minus_seven / -2} {-8 / 3} {-1 / 2} {seven / 2}.
Remainder: {minus_seven % 2} {seven % -2} {minus_seven % -2} {-8 % 3} {-1 % 2} {seven % 2}.
~ temp q = minus_seven / 4
~ temp r = minus_seven % 4
Identity: {q} * 4 + {r} = {q * 4 + r}.
-> END
