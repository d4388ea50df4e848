VAR target = 0
Start
* Choose
  -> END
== loop_forever
-> loop_forever
== recurse
{deep(1)}
-> END
== function deep(n)
~ return deep(n + 1)
== bad_divert
-> target
== no_end
Text then nothing
