// Fixture chapter 2: what chapter 1 decided shows here.
VAR i_trust = 0
VAR b_met = false
VAR currentMode = 0

$SetBackground(cafe)$
narrator: chapter2_0
{ b_met:
    anna: chapter2_1
- else:
    anna: chapter2_2
}
{ i_trust >= 2:
    mirela: chapter2_3
- else:
    mirela: chapter2_4
}
* [chapter2_5]
    anna: chapter2_6
* [chapter2_7]
    anna: chapter2_8
- narrator: chapter2_9
-> END
