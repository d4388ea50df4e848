// Глава 7. Год спустя: пятничный поезд, новость Таи и концовка кампании.

// Переменные кампании. Каждая глава объявляет их все: значения переходят из главы в главу по имени,
// а переменная, которой нет в предыдущей главе, теряет своё значение.
VAR b_vip = false
VAR b_dress = false
VAR i_taya = 0
VAR i_leva = 0
VAR i_pyotr = 0
VAR i_city = 0
VAR b_photo = false
VAR b_walked = false
VAR b_stay = false
VAR b_post = false
VAR b_people = false
VAR b_column = false
VAR b_letters = false
VAR b_petition = false
VAR i_voice = 0
VAR b_taxi = false
VAR b_left = false
VAR b_saved = false
VAR b_chestnuts = false

-> start

=== start ===
$SetInPerson()$
$StartSound(main_theme, loop, 100)$
$SetBackground(bg_station)$
Прошёл год. Часы на вокзале всё так же показывают без четверти пять.
$SetCharacter(mirela, 2, left, casual, , smile)$
{b_left:
    Мирела сошла с пятничного поезда с одной сумкой. Обратный билет лежал в кармане, как всегда.
- else:
    Мирела пришла на вокзал встречать Лёву — он возвращался из столицы с выставки.
}
$SetCharacter(leva, 3, right, jacket, , smile)$
Лёва: Вы опять без зонта.
* [«Зонт всегда носите вы»]
    ~ i_leva = i_leva + 1
    Мирела: Зонт всегда носите вы. Так договорились.
* [«Дождя сегодня не будет»]
    Мирела: Дождя сегодня не будет. Я спросила у тёти Зины.
- Лёва: Тая ждёт нас в «Синей чашке». Сказала, что у неё новость.
-> chat

=== chat ===
$SendMessages(mirelaChat.taya, Тая: Вы где? Кофе стынет
Тая: И у меня новость. Хорошая, не бойся
)$
$SetChat(mirelaChat.taya)$
* [Идём по набережной]
    Мирела: Идём по набережной. Двадцать минут, если Лёва ничего не уронит
* [Скажи сейчас]
    Мирела: Скажи сейчас, я не дотерплю
    Тая: Нет уж. Такие новости говорят в лицо
- $SetInPerson()$
-> walk

=== walk ===
$SetWalkTimer(walk_to_bridge, 20)$
До моста и по набережной к «Синей чашке» двадцать минут. Лёва не уронил ничего, кроме шарфа.
-> cafe

=== cafe ===
$SetBackground(bg_cafe)$
$SetCharacter(taya, 2, left, apron, , laugh)$
$SetCharacter(mirela, 1, left, casual, , surprised)$
Тая: Гоша защитил диплом. Про четвёртый маршрут. На отлично!
Мирела: Это надо написать. Прямо сейчас.
-> post

=== post ===
~ temp proud = false
$SetBlog(Диплом про четвёрку)$
$ClearBlog()$
Сегодня в «Синей чашке» праздник.
* [Гоша защитил диплом про четвёртый маршрут.]
* [Наш бариста теперь дипломированный историк трамвая.]
    ~ proud = true
- $ClearBlog()$
Сегодня в «Синей чашке» праздник.
{proud:
    Наш бариста теперь дипломированный историк трамвая.
- else:
    Гоша защитил диплом про четвёртый маршрут.
}
Заходите поздравить. Кофе сегодня за счёт Таи.
* [Опубликовать]
- $SendComments(@pyotr_ilyich: Горжусь! Передайте Гоше, что Ласточка тоже гордится
@chestnut_lady: Каштаны для Гоши бесплатно
)$
$SetBlogTimer(10)$
$SetInPerson()$
-> finale

=== finale ===
Тая: Ну что, писательница. Остаёшься на выходные?
$StartSound(evening_theme, loop, 80)$
$SetBackground(bg_dawn)$
{b_left:
    $SetEnding(ending_platform)$
- else:
    $SetEnding(ending_faces)$
}
Через год в Лиственске снова будет День города. Ласточка уже записалась.
-> END
