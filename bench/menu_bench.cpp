// A right click on the editor's design surface: 142 pictures (71 buttons of
// two pictures each) over a 1920x1080 background. Finding the picture under
// the pointer and opening its popup menu (onPopup included, the native menu
// left out) must take microseconds, so the menu follows the click at once.
// Not included: the window system: the native menu, its window and its
// painting.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "imaging/picture.h"
#include "platform/fakes/scripted_dialogs.h"
#include "ui/application.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/menu.h"
#include "ui/surface.h"

namespace {

using namespace orvella;

constexpr int kButtons = 71;

ui::PicturePtr Solid(int w, int h) {
  auto p = std::make_shared<imaging::Picture>();
  p->width = w;
  p->height = h;
  p->pixels.assign(static_cast<std::size_t>(w) * h, 0xFF406080u);
  return p;
}

struct DesignSurface {
  platform::ScriptedDialogs dialogs;
  ui::Application app{dialogs};
  ui::Form form{app, "MainForm"};
  ui::PopupMenu pmBG{"pmBG"}, pmImg{"pmImg"};
  std::vector<ui::Point> clicks;  // one on each button, then the background
  int popups = 0;

  DesignSurface() {
    form.SetBorderStyle(ui::BorderStyle::None);
    form.SetBounds({0, 0, 1920, 1080});
    app.CreateForm(form);
    ui::Surface& surface = form.PictureSurface();
    auto bg = std::make_unique<ui::Image>("iBG");
    bg->SetAlign(ui::Align::Client);
    bg->SetPicture(Solid(1920, 1080));
    bg->SetPopupMenu(&pmBG);
    surface.Add(std::move(bg));
    ui::PicturePtr active = Solid(200, 80), inactive = Solid(200, 80);
    for (int b = 0; b < kButtons; ++b) {
      ui::Rect place{20 + (b % 8) * 230, 20 + (b / 8) * 115, 200, 80};
      for (const auto& picture : {active, inactive}) {
        auto image = std::make_unique<ui::Image>("img" + std::to_string(surface.Images().size()));
        image->SetBounds(place);
        image->SetPicture(picture);
        image->SetPopupMenu(&pmImg);
        surface.Add(std::move(image));
      }
      clicks.push_back({place.left + 100, place.top + 40});
    }
    clicks.push_back({1900, 1070});
    pmBG.Add("pmBG_change", {.caption = "Выбрать фон..."});
    ui::MenuItem& title = pmImg.Add("pmImg_Click", {.isDefault = true});
    pmImg.Add("pmImg_Properties", {.caption = "Свойства", .imageIndex = 1});
    // As the editor's pmImgPopup: the default item names the picture.
    pmImg.onPopup = [this, &title](ui::Control&) { title.SetCaption(pmImg.PopupComponent()->Name()); };
    app.onPopupMenu = [this](ui::PopupMenu&, ui::Point) { ++popups; };
  }
};

void ContextMenuHit(benchmark::State& state) {
  DesignSurface design;
  ui::Surface& surface = design.form.PictureSurface();
  std::size_t i = 0;
  for (auto _ : state) {
    surface.ContextMenu(design.clicks[i], false);
    i = (i + 1) % design.clicks.size();
  }
  if (design.popups != static_cast<int>(state.iterations())) state.SkipWithError("a click opened no menu");
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(ContextMenuHit)->Unit(benchmark::kMicrosecond);

// The hit test alone, on the background: every picture is passed over.
void ImageAtBackground(benchmark::State& state) {
  DesignSurface design;
  ui::Surface& surface = design.form.PictureSurface();
  for (auto _ : state) benchmark::DoNotOptimize(surface.ImageAt(design.clicks.back()));
}
BENCHMARK(ImageAtBackground)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
