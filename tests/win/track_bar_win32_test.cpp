// The slider's native window: the program's position reaches the trackbar,
// and the trackbar's own keys come back through the parent's WM_HSCROLL as
// the user's change, told once.

#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include "platform/fakes/scripted_dialogs.h"
#include "pump.h"
#include "ui/form.h"
#include "ui/layout.h"
#include "ui/track_bar.h"
#include "ui/win32/backend.h"
#include "ui/win32/peers.h"

namespace orvella::ui {
namespace {

TEST(TrackBarWin32, PositionsGoBothWays) {
  platform::ScriptedDialogs dialogs;
  Win32Backend backend;
  Application app{dialogs, &backend};
  const ControlLayout layout[] = {
      Row<TrackBar>("tbMoment", {10, 10, 180, 30}, {.min = 0, .max = 100, .position = 5, .lineSize = 1, .pageSize = 10}),
  };
  Form form(app, "fSlider", layout);
  form.SetBounds({60, 60, 220, 80});
  app.CreateForm(form);
  form.Show();
  test::Pump();
  auto& bar = form.Find<TrackBar>("tbMoment");
  HWND hwnd = win32::WindowOf(bar);
  ASSERT_NE(hwnd, nullptr);
  EXPECT_EQ(SendMessageW(hwnd, TBM_GETPOS, 0, 0), 5);
  EXPECT_EQ(SendMessageW(hwnd, TBM_GETRANGEMAX, 0, 0), 100);
  bar.SetPosition(40);
  EXPECT_EQ(SendMessageW(hwnd, TBM_GETPOS, 0, 0), 40);

  int changes = 0;
  bar.onChange = [&changes](Control&) { ++changes; };
  // The trackbar steps itself and tells its parent.
  SendMessageW(hwnd, WM_KEYDOWN, VK_NEXT, 0);
  EXPECT_EQ(bar.Position(), 50);
  EXPECT_EQ(changes, 1);
  SendMessageW(hwnd, WM_KEYDOWN, VK_LEFT, 0);
  EXPECT_EQ(bar.Position(), 49);
  EXPECT_EQ(changes, 2);
  bar.SetRange(0, 20);
  EXPECT_EQ(SendMessageW(hwnd, TBM_GETPOS, 0, 0), 20);
  EXPECT_EQ(SendMessageW(hwnd, TBM_GETRANGEMAX, 0, 0), 20);
}

}  // namespace
}  // namespace orvella::ui
