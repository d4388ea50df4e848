// Fixture chapter: the story outside the in-person scene (blog, journey, ending).
LIST moods = happy, sad
VAR currentMood = (sad)
VAR noMood = ()

$SetBlog(modes_0)$
modes_1
* [modes_2]
    modes_3
* [$SetChoice(abonament_blog, modes_4)$]
    modes_3
- $SetInPerson()$
narrator: modes_5
$SetWalkTimer(home, 60)$
narrator: modes_6
$SetEnding(good)$
modes_7
modes_8
-> END
