#include "editor/dialogs/guide_form.h"

#include <string>
#include <vector>

namespace orvella::editor {

namespace {

const ui::Font kBold{.bold = true};
constexpr int kStepTop = 36;
// Three lines of the dialog font each, at any scale: the layout is in
// design units.
constexpr int kStepHeight = 52;

std::vector<ui::ControlLayout> Layout() {
  using ui::Row;
  std::vector<ui::ControlLayout> rows = {
      Row<ui::StaticText>("stHeader", {12, 10, 536, 18},
                          {.caption = "Как сделать диск: пять шагов от банка файлов до записи", .font = kBold}),
  };
  static const char* const kNames[] = {"stStep1", "stStep2", "stStep3", "stStep4", "stStep5"};
  for (std::size_t i = 0; i < kGuideSteps.size(); ++i) {
    rows.push_back(Row<ui::StaticText>(kNames[i], {12, kStepTop + static_cast<int>(i) * kStepHeight, 536, kStepHeight - 4},
                                       {.caption = kGuideSteps[i], .wordWrap = true}));
  }
  rows.push_back(Row<ui::Button>("bClose", {448, kStepTop + 5 * kStepHeight + 6, 100, 25},
                                 {.caption = "Закрыть", .modalResult = ui::mrCancel, .isDefault = true, .cancel = true},
                                 {.anchors = ui::akRight | ui::akBottom}));
  return rows;
}

}  // namespace

TGuideForm::TGuideForm(ui::Application& app)
    : ui::Form(app, "GuideForm", Layout()),
      stHeader(Find<ui::StaticText>("stHeader")),
      stStep1(Find<ui::StaticText>("stStep1")),
      stStep2(Find<ui::StaticText>("stStep2")),
      stStep3(Find<ui::StaticText>("stStep3")),
      stStep4(Find<ui::StaticText>("stStep4")),
      stStep5(Find<ui::StaticText>("stStep5")),
      bClose(Find<ui::Button>("bClose")) {
  SetCaption("Как сделать диск");
  SetBorderStyle(ui::BorderStyle::Single);
  SetCaptionButtons(false);
  SetPosition(ui::FormPosition::MainFormCenter);
  // The client area holds the rows above with a margin; the frame's own
  // size comes from the metrics.
  SetClientWidth(560);
  SetClientHeight(kStepTop + 5 * kStepHeight + 6 + 25 + 10);
}

}  // namespace orvella::editor
