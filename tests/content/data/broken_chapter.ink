// A chapter with a line the sheet tools cannot place.
Мирела: Привет.
$SetBackgrund(bg_cafe)$
-> END
