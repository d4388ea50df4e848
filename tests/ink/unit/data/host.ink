EXTERNAL shout(x)
VAR hp = 10
VAR name = "Ann"
Start {shout("a")}
~ hp = hp - 1
~ hp = hp - 1
-> main
== function shout(x)
~ return x + "!"
== main
Main line
* Go -> END
== side
Side one
* Side pick
  Side after
  -> END
