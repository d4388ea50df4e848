// The story the state fuzzer loads its states into: something of every kind a state holds.
LIST mood = calm, (tense), angry
LIST items = key, lamp, (map)
VAR coins = 3
VAR weight = 1.5
VAR name = "Ива"
VAR brave = false
VAR next = -> market
CONST limit = 5

Утро. {~Дождь.|Солнце.|Туман.}
-> hub

== hub ==
<- clock
{coins} монет, {mood}, {items}.
* [Рынок] -> market
* [Мост] -> bridge ->
  Вернулись с моста.
  -> hub
+ {coins > 0} [Потратить] 
  ~ coins = coins - 1
  ~ weight = weight * 2.0
  -> hub
+ [Дальше] -> next

== clock ==
{&Тик.|Так.}
+ [Ждать] -> hub

== market ==
Рынок, визит {market}. {stopping: Шумно.|Тихо.}
~ items += key
~ mood++
{ brave: Смело. - else: Робко. }
* (bought) [Купить лампу]
  ~ items += lamp
  ~ name = name + "!"
* [Уйти]
- (leave) -> hub

== bridge ==
~ brave = true
~ temp steps = RANDOM(1, limit)
Шагов: {steps}. {half(coins)}
->->

== function half(x) ==
~ return x / 2
