VAR zero = 0
Ten modulo zero is {10 % zero}.
-> END
