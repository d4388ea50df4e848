// Three ways a story stops: END, DONE and running out of content.
Start.
* [Stop] -> stop
* [Finish] -> finish
* [Run out] -> run_out

=== stop ===
Stopped.
-> DONE

=== finish ===
Finished.
For good.
-> END

=== run_out ===
Nothing follows.
