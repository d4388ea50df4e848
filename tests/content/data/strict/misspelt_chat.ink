$SetInPerson()$
Тая: Привет.
$SetChat(mirelaChat.taya)$
Тая: Ты где?
$SetInPerson()$
$SetChat(mirelaChat.tya)$
Тая: Ау.
$SetInPerson()$
