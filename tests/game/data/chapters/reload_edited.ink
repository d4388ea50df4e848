// Fixture: reload.ink saved again with the yard rewritten.
VAR i_trust = 0
VAR currentMode = 0

narrator: reload_0
-> hall

=== hall ===
~ i_trust = 3
narrator: reload_1
* [reload_2] -> yard

=== yard ===
{i_trust == 3:
    narrator: reload_5
}
narrator: reload_4
-> END
