// Fixture: reload.ink saved again with the yard taken out.
VAR i_trust = 0
VAR currentMode = 0

narrator: reload_0
-> hall

=== hall ===
~ i_trust = 3
narrator: reload_1
* [reload_2] -> porch

=== porch ===
narrator: reload_6
-> END
