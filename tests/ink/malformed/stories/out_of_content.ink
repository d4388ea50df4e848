Some text, then the story runs out of content without END or DONE.
-> middle
== middle
The middle, and nothing after it.
