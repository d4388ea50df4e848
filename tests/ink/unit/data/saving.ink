VAR gold = 0
LIST mood = calm, (cross), furious
-> camp
== camp
~ gold = gold + RANDOM(1, 6)
Camp, gold {gold}, mood {mood}, visit {camp}. {~Owls hoot.|Wind blows.|Rain falls.}
+ Rest
  ~ mood++
  -> camp
+ Leave -> END
