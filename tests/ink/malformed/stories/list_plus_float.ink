LIST colours = red, green
VAR total = 0
~ total = colours + 1.5
Adding a float to a list gives {total}.
-> END
