// Floats are 32-bit and print as the shortest text that reads back as the same 32-bit float.
VAR tenth = 0.1
VAR fifth = 0.2
Thirds: {2.5 / 3} {1.5 / 4.5} {7.5 / 2.25}.
Sum: {tenth + fifth} {tenth + fifth == 0.3}.
Large: {8388608 + 0.7} {4096 + 0.25}.
Text: {"" + 2.5 / 3}.
More: {tenth * 3} {-tenth - fifth} {123456.7 + tenth} {1 / 7.5} {22.5 / 7}.
-> END
