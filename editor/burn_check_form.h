#pragma once
// The check list before a burn ("Проверка перед записью"): one line for each
// finding. Before the folder is written it asks whether to go on; asked for
// from the burn tab it only shows.
//
// Made once, after the main window, and shown again at every use.

#include <string>
#include <vector>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/list_view.h"
#include "ui/static_text.h"

namespace orvella::editor {

class TBurnCheckForm : public ui::Form {
 public:
  explicit TBurnCheckForm(ui::Application& app);

  ui::StaticText& stHeader;
  ui::ListView& lvFindings;
  ui::StaticText& stDetail;
  ui::Button& bGoOn;
  ui::Button& bStop;

  // Fills the list. asking: "Продолжить" and "Остановить"; otherwise one
  // "Закрыть".
  void Prepare(const std::vector<std::string>& findings, bool asking);
  // Shows the selected finding in full below the list.
  void ShowDetail();
};

}  // namespace orvella::editor
