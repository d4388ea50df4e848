// Scenario chapter 2: reads what chapter 1 decided.
VAR i_score = 0
VAR b_hug = false

$SetInPerson()$
scene_02_0
{ b_hug:
    taya: scene_02_1
- else:
    taya: scene_02_2
}
* [scene_02_3]
    mirela: scene_02_4
* [scene_02_5]
    mirela: scene_02_6
- scene_02_7
-> END
