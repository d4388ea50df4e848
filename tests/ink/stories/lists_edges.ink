// roundtrip: 0
// Lists at the edges: empty lists in every operation, comparisons with empty lists, items with
// explicit and gapped values, ranges crossing lists, list variables holding items of three lists,
// lists in conditions and switches, and lists kept across a choice.
LIST a = a1 = 10, a2 = 20, a3 = 30
LIST b = b1 = 5, (b2 = 15), b3 = 25
LIST c = c1, c2
VAR mix = (a1, b3, c2)
VAR none = ()
Mix {mix}: count {LIST_COUNT(mix)}, min {LIST_MIN(mix)}, max {LIST_MAX(mix)}.
Range 6..26 of everything: {LIST_RANGE(LIST_ALL(mix), 6, 26)}.
Range by items a1..b3: {LIST_RANGE(LIST_ALL(mix), a1, b3)}.
Empty comparisons: {none == ()} {none < (a1)} {none > (a1)} {(a1) > none} {none has a1} {mix has none}.
Empty operations: [{none + none}] [{none - (a1)}] [{none ^ mix}] [{LIST_INVERT(none)}] [{LIST_ALL(none)}].
Intersection keeps order: {mix ^ (c2, a1)}. Difference: {mix - (b3, c1)}.
Gapped values: {a(20)} [{a(25)}] {LIST_VALUE(a3)} {b} {LIST_VALUE(b)}.
Increment across gaps: {(a1) + 1} [{(a1) + 5}] {(a1) + 10}.
Membership by value only within a list: {(b1) == (c1)} {LIST_VALUE(b1) == LIST_VALUE(c1) + 4}.
{mix:
  - (a1, b3, c2): The switch matched the whole list.
  - else: The switch did not match.
}
{mix has (a1, c2) && mix hasnt a2: Has and hasnt combine.}
~ b += b1
~ b -= b2
* Add c1
  ~ mix += c1
* Remove everything from a
  ~ mix -= LIST_ALL(a)
- After the choice: mix {mix}, b {b}, count {LIST_COUNT(mix)}.
-> END
