// Scenario chapter 1: in person only, a plain and a special choice, then the end.
VAR i_score = 0
VAR b_hug = false

$SetInPerson()$
scene_01_0
mirela: scene_01_1
taya: scene_01_2
* [scene_01_3]
    ~ b_hug = true
    taya: scene_01_4
* [$SetChoice(abonament_vip, scene_01_5)$]
    ~ i_score = i_score + 1
    taya: scene_01_6
- mirela: scene_01_7
scene_01_8
-> END
