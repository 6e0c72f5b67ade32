#pragma once
// "Как сделать диск" (Помощь, F1): the road from the bank to the burnt disc
// in five short steps with their keys, in a window of the program's own;
// nothing is fetched from anywhere.
//
// Made when first asked for and shown again at every use.

#include <array>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/static_text.h"

namespace orvella::editor {

// The steps as the window shows them, in order.
inline constexpr std::array<const char*, 5> kGuideSteps = {
    "1. Банк файлов. На вкладке \"Банк файлов\" нажмите \"Добавить\" или перетащите файлы из папки: фильмы, "
    "фотографии, картинки. На диск попадёт всё, что в банке.",
    "2. Фон. На вкладке \"Визуальный редактор\": Редактировать > Выбрать фон... Картинку не из банка возьмёт "
    "кнопка \"Другая картинка...\".",
    "3. Кнопки. Редактировать > Создать кнопки для файлов... делает кнопку для каждого фильма и кнопку выхода. "
    "Кнопки двигают мышью и стрелками, Ctrl+Z отменяет шаг, F9 показывает меню, как на диске.",
    "4. Сохранение. Ctrl+S сохраняет проект: папку для записи готовят из сохранённого файла.",
    "5. Запись. На вкладке \"Подготовка каталога для записи\" выберите папку, впишите метку диска, нажмите "
    "\"Проверить\", затем \"Копировать файлы в папку\". Папку запишите на диск программой записи или сохраните "
    "образ диска.",
};

class TGuideForm : public ui::Form {
 public:
  explicit TGuideForm(ui::Application& app);

  ui::StaticText& stHeader;
  ui::StaticText& stStep1;
  ui::StaticText& stStep2;
  ui::StaticText& stStep3;
  ui::StaticText& stStep4;
  ui::StaticText& stStep5;
  ui::Button& bClose;
};

}  // namespace orvella::editor
