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

  // Fills the list, a long finding over several rows. asking: "Продолжить"
  // and "Остановить"; otherwise one "Закрыть".
  void Prepare(const std::vector<std::string>& findings, bool asking);
  // Shows the finding of the selected row in full below the list.
  void ShowDetail();
  // The findings as Prepare got them.
  const std::vector<std::string>& Findings() const { return findings_; }

 private:
  std::vector<std::string> findings_;
  std::vector<int> findingOfRow_;
};

// Characters a row of the list shows whole at the window's first size.
inline constexpr std::size_t kFindingRowChars = 110;

// A finding cut into rows of at most width characters at blanks (a word
// longer than a row is cut where the row ends); rows after the first are
// indented, so each finding reads as one.
std::vector<std::string> WrapFinding(const std::string& line, std::size_t width);

}  // namespace orvella::editor
