// Fixture chapter for the writer's question: the phrases are recognised by their authored words.
$SetBlog(q_name)$
$ClearBlog()$
q_a
* [q_boost]
* [q_back]
* [q_plain]
- q_b
* [q_publish]
- $SetInPerson()$
narrator: q_end
-> END
