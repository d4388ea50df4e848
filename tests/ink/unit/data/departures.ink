VAR half = 0.0
{-7 / 2} {-7 % 2} {INT(-2.9)} {2.5 / 3}
~ half = (1.5 + 1.5) / 2
{half} {FLOOR(2.5) / 4} {CEILING(2.5) / 4} {POW(2, 3) / 16} {7 / 2}
-> END
