// Fixture chapter 1: in-person lines, a choice with a special kind, commands, a short phone scene.
VAR i_trust = 0
VAR b_met = false
VAR _hidden = 5
VAR currentMode = 0

$SetBackground(park)$
$SetCharacter(anna, left, right, casual, none, smile)$
narrator: chapter1_0
mirela: chapter1_1
anna: chapter1_2
* [chapter1_3]
    ~ i_trust = i_trust + 2
    ~ b_met = true
    anna: chapter1_4
* [$SetChoice(abonament_vip, chapter1_5)$]
    ~ i_trust = i_trust + 1
    anna: chapter1_6
- mirela: chapter1_7
$SetSystem(Relations, chapter1_8)$
$SetChat(annaChat)$
anna: chapter1_9
$SendMessages(annaChat, anna: chapter1_10
mirela: chapter1_11
)$
$SetInPerson()$
$StartSound(evening, true, 80)$
narrator: chapter1_12
-> END
