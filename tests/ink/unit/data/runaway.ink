// Runaway content: each knot loops without end in its own way.
VAR grown = "x"
VAR doubled = "ab"
Start
-> END
== glued_text
x<>
-> glued_text
== glued_spaces
{" "}<>
-> glued_spaces
== endless_choices
<- offer
-> endless_choices
== offer
+ [Offered again] -> END
== growing_global
A finished line.
-> grow
== grow
~ grown = grown + "x"
-> grow
== doubling_string
~ doubled = doubled + doubled
-> doubling_string
== long_text
~ double_up(19)
-> print_long
== print_long
{doubled}<>
-> print_long
== function double_up(n)
{ n > 0:
  ~ doubled = doubled + doubled
  ~ double_up(n - 1)
}
