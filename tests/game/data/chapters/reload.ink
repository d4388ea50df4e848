// Fixture: a chapter as an author first wrote it; reload_edited and reload_cut are its next saves.
VAR i_trust = 0
VAR currentMode = 0

narrator: reload_0
-> hall

=== hall ===
~ i_trust = 3
narrator: reload_1
* [reload_2] -> yard

=== yard ===
narrator: reload_3
narrator: reload_4
-> END
