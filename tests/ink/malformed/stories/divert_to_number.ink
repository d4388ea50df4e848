VAR target = 3
Diverting to a variable that holds a number.
-> target
