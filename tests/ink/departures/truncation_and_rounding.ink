// INT() truncates toward zero; FLOOR, CEILING and POW give floats, so halving them keeps the fraction.
// (The compiler writes whole float literals such as -7.0 as integers.)
VAR neg = -2.9
INT: {INT(neg)} {INT(2.9)} {INT(-0.5)} {INT(-7.0 / 2)}.
FLOOR and CEILING: {FLOOR(neg)} {CEILING(neg)} {FLOOR(5.5) / 2} {CEILING(4.5) / 2}.
POW: {POW(2, 3) / 16} {POW(3, 2) / 2}.
-> END
