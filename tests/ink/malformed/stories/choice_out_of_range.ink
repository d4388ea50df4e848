Pick one.
* First
* Second
- -> END
