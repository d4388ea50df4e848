// roundtrip: 0
// Non-ASCII text: Cyrillic, accents, symbols and emoji in text, tags, choices, variables and lists;
// white space next to them, and a no-break space that is not collapsed like an ordinary space.
VAR имя = "Аня"
VAR город = "Санкт-Петербург"
LIST настроение = радость, (грусть)
Привет, {имя}! Ты в городе {город}. # сцена:вступление
Настроение: {настроение}. Café, naïve, Straße, 日本語, 🙂 and “quotes” — dashes.
Пробелы   между   словами   схлопываются.
A no-break space here: [ ] and two: [  ], and one between words:  after.
~ имя = имя + " Смирнова"
* Выбрать «первый» вариант # выбор:1
  Первый: {имя}.
* [Второй — в скобках] Второй вариант, {город}.
- Склейка <>
  работает {настроение has грусть: и грусть на месте}.
* 🙂 Улыбнуться
* Уйти
- {имя ? "Аня": Имя содержит «Аня».}
Длина неважна, главное — байты: {"ё" == "ё"} {"е" == "ё"}.
-> END
