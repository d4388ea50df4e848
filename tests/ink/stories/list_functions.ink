// seeds: 1 2 3 50
// Every list function: LIST_VALUE, LIST_COUNT, LIST_MIN, LIST_MAX, LIST_RANDOM, LIST_ALL, LIST_RANGE,
// LIST_INVERT, intersections, unions and differences, on empty lists too.
LIST nums = one = 1, two, three, four, five, six
LIST letters = a, b, c, d
VAR picked = (two, four, five)
Count {LIST_COUNT(picked)}, min {LIST_MIN(picked)}, max {LIST_MAX(picked)}, value {LIST_VALUE(picked)}.
All: {LIST_ALL(picked)}. All of letters: {LIST_ALL(letters.b)}.
Invert: {LIST_INVERT(picked)}. Invert of everything: [{LIST_INVERT(LIST_ALL(nums))}].
Range 2..4: {LIST_RANGE(LIST_ALL(nums), 2, 4)}. Range by items: {LIST_RANGE(LIST_ALL(nums), two, five)}.
Range of the picked 3..6: {LIST_RANGE(picked, 3, 6)}. Empty range: [{LIST_RANGE(picked, 6, 2)}].
Intersection: {picked ^ (one, two, five, six)}. Empty intersection: [{picked ^ (one, three)}].
Union: {picked + (one, six)}. Difference: {picked - (two, six)}.
Adding a number: {(two) + 1} {(one, two) + 2}. Subtracting: {(five) - 2}.
Empty: count {LIST_COUNT(())} min [{LIST_MIN(())}] max [{LIST_MAX(())}] value {LIST_VALUE(())}.
Random picks: {LIST_RANDOM(picked)} {LIST_RANDOM(picked)} {LIST_RANDOM(LIST_ALL(nums))} {LIST_RANDOM(LIST_ALL(letters))}.
Random of one item: {LIST_RANDOM((three))}. Random of nothing: [{LIST_RANDOM(())}].
-> pop_all

== pop_all
~ temp items = LIST_ALL(letters)
-> pop(items)

== pop(items)
{ LIST_COUNT(items) > 0:
  ~ temp first = LIST_MIN(items)
  Popped {first}, {LIST_COUNT(items) - 1} left.
  ~ items -= first
  -> pop(items)
}
-> END
