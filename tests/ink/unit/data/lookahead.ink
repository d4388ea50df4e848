EXTERNAL f()
Line one
~ temp x = f()
Line two {x}
-> END
=== function f()
~ return 0
