#pragma once
// A window's fixed controls as a table, one row a control, read like the
// form designer's layout: name, place, the settings every control has, and
// the kind's own options.
//
//   ui::Row<ui::Button>("bOk", {414, 274, 75, 25}, {.caption = "Ок", .modalResult = ui::mrOk},
//                       {.anchors = ui::akRight | ui::akBottom}),
//
// A kind takes a row when it has a nested Options aggregate and a constructor
// Kind(std::string name, const Options&).

#include <functional>
#include <memory>
#include <string>

#include "ui/control.h"

namespace orvella::ui {

// What every row may set besides the kind's options.
struct Placement {
  // The container (form, tab sheet, group box) or, for a picture, the surface
  // it lies in, by name; nothing means the form.
  const char* parent = nullptr;
  Anchors anchors = kDefaultAnchors;
  ui::Align align = ui::Align::None;
  ui::Cursor cursor = ui::Cursor::Default;
  bool visible = true;
  bool enabled = true;
  int tag = 0;
  const char* hint = "";
};

struct ControlLayout {
  const char* name;
  Rect place;
  Placement common;
  std::function<std::unique_ptr<Control>(const char* name)> make;
};

template <class T>
ControlLayout Row(const char* name, Rect place, typename T::Options options = {}, Placement common = {}) {
  return {name, place, common, [options](const char* n) { return std::make_unique<T>(n, options); }};
}

}  // namespace orvella::ui
