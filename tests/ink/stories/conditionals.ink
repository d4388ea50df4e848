// roundtrip: 0
// Conditionals of every form: inline, with else, multi-line, else-if chains, switch-like, nested.
VAR x = 3
VAR name = "Bo"
-> start

== start
Inline: {x > 2: big} {x > 5: huge|not huge} {x == 3:three|other}.
{
  - x > 5: Multi-line: more than five.
  - x > 2: Multi-line: more than two.
  - else: Multi-line: small.
}
{x > 1:
  Block if: more than one.
- else:
  Never.
}
{ x:
  - 1: Switch: one.
  - 3: Switch: three.
  - else: Switch: something else.
}
{ name:
  - "Al": Switch on text: Al.
  - "Bo": Switch on text: Bo.
}
{ x > 2:
  { name == "Bo":
    Nested: both hold.
  - else:
    Nested: only the outer.
  }
}
{x < 0:
  Not shown, nothing printed for a false block without else.
}
{
  - x == 1: One.
  - x == 2: Two.
}
After a chain where nothing matched.
* Set x to 1
  ~ x = 1
* Set x to 7
  ~ x = 7
* Set x to 2
  ~ x = 2
- -> again

== again
{ x:
  - 1: Now one.
  - 2: Now two.
  - else: Now {x}.
}
{
  - x > 5: Above five, {x > 6: and above six|but not above six}.
  - else: At most five.
}
{x == 2: Two, {name}.} {x != 2: Not two.}
-> END
