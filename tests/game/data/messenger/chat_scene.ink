// A phone scene for the messenger tests: two messages, an answer, a picture, back in person.
// Compiled with the pinned compiler into Resources/Story/chat_scene.json:
//   node node_modules/inkjs/bin/inkjs-compiler.js chat_scene.ink -o Resources/Story/chat_scene.json
VAR i_kind = 0

narrator: cs_0
$SetChat(mirelaChat.anna)$
anna: cs_1
narrator: cs_2
anna: cs_3
* [cs_yes]
    ~ i_kind = 1
    mirela: cs_4
* [cs_no]
    mirela: cs_5
- anna: cs_6
$ChatSendImage(mirelaChat.anna, anna, cup)$
$SetInPerson()$
narrator: cs_7
narrator: cs_8
-> END
