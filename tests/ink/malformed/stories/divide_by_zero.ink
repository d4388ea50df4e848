VAR zero = 0
Ten divided by zero is {10 / zero}.
-> END
