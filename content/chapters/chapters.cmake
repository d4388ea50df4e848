# The chapters of the campaign in chapter order, with their Russian titles and descriptions.
set(PARLOWEN_CHAPTERS chapter_01 chapter_02 chapter_03 chapter_04 chapter_05 chapter_06)

set(chapter_01_TITLE "Город, который ждал")
set(chapter_01_DESCRIPTION "Мирела возвращается в Лиственск спустя семь лет. Старая подруга, сосед с коробками негативов и бабушкина квартира с синим платьем в шкафу.")

set(chapter_02_TITLE "Лица на мосту")
set(chapter_02_DESCRIPTION "Выставка в галерее Чугунного моста. Тае предложили уехать, и ей нужен совет — честный.")

set(chapter_03_TITLE "Без четверти пять")
set(chapter_03_DESCRIPTION "Месяц спустя. Тая живёт своим решением, а Лёве нужен текст для городской газеты.")

set(chapter_04_TITLE "Ласточка")
set(chapter_04_DESCRIPTION "Депо на Кленовой продают. Пётр Ильич показывает Миреле последний вагон четвёртого маршрута, и её блог впервые зовёт людей не в гости, а на помощь.")

set(chapter_05_TITLE "Слушания")
set(chapter_05_DESCRIPTION "Пятница, десять утра, мэрия. В тот же час уходит поезд в столицу, и в нём есть место для Мирелы.")

set(chapter_06_TITLE "День города")
set(chapter_06_DESCRIPTION "Ласточка выходит из депо. Чем кончится эта история, решали все главы.")
