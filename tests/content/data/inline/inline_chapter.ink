// Every inline construct of ink in one chapter, one knot a case (tests/content/inline_ink_test.cpp).
VAR b_walked = true
VAR i_taya = 2
VAR s_place = "мост"
-> plain

=== plain ===
Простая строка, как раньше.
Тая: Реплика целиком.
-> DONE

=== conditional ===
Ты {b_walked: пришла|приехала} вовремя.
Ты {not b_walked: пришла|приехала} вовремя.
-> DONE

=== printed_value ===
Тая: У меня {i_taya} чашки.
Итого {i_taya + 1} штук, а место — {s_place}.
{i_taya}{i_taya} подряд: номер {i_taya}0.
-> DONE

=== sequences ===
Мирела: {~Привет|Здравствуй}!
Тая: {&раз|два} и {стоп|ещё}.
{!Один раз|Больше никогда}, сказала она.
-> DONE

=== repeated ===
{sequence_line()}
{sequence_line()}
{sequence_line()}
-> DONE

=== function sequence_line ===
{Первый|Второй|Третий: и дальше} раз.

=== brackets ===
* Привет[.] — сказала она.
  Дальше.
* [Другое] Ладно.
* Мирела[: а вот и я], пришла.
- Конец выбора.
-> DONE

=== conditional_choice ===
* {b_walked} [Пешком] Пошли.
* {not b_walked} [На трамвае] Поехали.
* Иначе[ совсем] никак.
- -> DONE

=== glue ===
Это <>
склеено в одну строку.
Тая: Начало <>
и конец.
-> DONE

=== tags ===
Строка с тегом. #mood
Тая: {b_walked: Да|Нет}, с тегом. #face smile
-> DONE

=== blocks ===
{b_walked:
  - Длинное условие.
  - else: Иначе.
}
{ i_taya > 1:
  Тая: Больше одной: {i_taya}.
}
Текст со «скобками» и "кавычками" {b_walked: "да"|"нет"}.
-> DONE

=== repeated_piece ===
Ты {b_walked: пришла|приехала}.
Она {b_walked: пришла|приехала} тоже.
-> DONE

=== string_values ===
~ temp word = "мост"
Тая: {word == s_place: Тот же {word}|Другой}.
-> DONE
