// Integers are 32-bit and wrap around on overflow, as in ink's original runtime.
VAR big = 2147483647
VAR small = -2147483648
Wrapping: {big + 1} {big * 2} {small - 1} {-big - 2} {big * big}.
Still integers: {(big + 1) / 2} {(big + 2) % 10}.
-> END
