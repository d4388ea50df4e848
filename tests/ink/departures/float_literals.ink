// Float literals with a zero right after the decimal point load and compute like any other.
VAR price = 2.05
Literals: {price} {0.01} {1.05 * 2} {10.02 - 10}.
~ price = price + 0.5
Price now {price}.
-> END
