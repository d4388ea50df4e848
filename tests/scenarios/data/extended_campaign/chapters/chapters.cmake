# The chapters this campaign adds after the demo's, with their Russian titles and descriptions.
set(PARLOWEN_EXTRA_CHAPTERS chapter_07)

set(chapter_07_TITLE "Год спустя")
set(chapter_07_DESCRIPTION "Пятница, вокзал, без четверти пять. У Таи новость, и её надо написать.")
