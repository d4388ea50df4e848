// Lists holding items of several list types, printing order, cross-list functions and queries.
LIST fruit = apple = 1, banana = 2, cherry = 3
LIST veg = carrot = 1, daikon = 2, endive = 5
VAR basket = (banana, carrot)
Basket: {basket}, count {LIST_COUNT(basket)}.
~ basket += cherry
~ basket += endive
~ basket += fruit.apple
Basket: {basket}.
Min {LIST_MIN(basket)}, max {LIST_MAX(basket)}, value {LIST_VALUE(basket)}.
All: {LIST_ALL(basket)}.
Invert: {LIST_INVERT(basket)}.
Has: {basket has carrot} {basket has daikon} {basket has (apple, endive)}.
Intersection with veg: {basket ^ LIST_ALL(veg)}.
Range 2..3: {LIST_RANGE(basket, 2, 3)}.
~ basket -= LIST_ALL(fruit)
Only veg left: {basket}.
~ basket = ()
Emptied: [{basket}] all [{LIST_ALL(basket)}].
Same names differ by list: {fruit.apple == veg.carrot} {LIST_VALUE(fruit.apple) == LIST_VALUE(veg.carrot)}.
-> ties

== ties
// Items of different lists with equal values: printing orders them by list name, LIST_MIN and
// LIST_MAX take the first of them in the order the value was written.
~ temp m = (veg.carrot, fruit.apple)
Ties: {m}, min {LIST_MIN(m)}, max {LIST_MAX(m)}.
~ m = (fruit.apple, veg.carrot)
Ties the other way: {m}, min {LIST_MIN(m)}, max {LIST_MAX(m)}.
~ m += (veg.daikon, fruit.banana)
After adding: {m}, max {LIST_MAX(m)}.
-> END
