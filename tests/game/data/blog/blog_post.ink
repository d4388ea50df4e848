// Fixture chapter for the blog tests: a post written in two picks, commented and queued.
VAR two = false

$SetBlog(b_name)$
$ClearBlog()$
b_a
* [b_b1]
* [b_b2]
    ~ two = true
- $ClearBlog()$
b_a
{two:
    b_b2
- else:
    b_b1
}
b_c
* [b_publish]
- $SendComments(@anna: b_c1
..@mirela: b_c2
@lev: b_c3
)$
$SetBlogTimer(60)$
$SetInPerson()$
narrator: b_after
narrator: b_end
-> END
