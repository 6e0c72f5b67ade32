/*
 * Builds the About box from a fixed table of controls and opens the product's web page. The
 * constructor hands the table to the base form, looks the controls up again by name, then sets the
 * window's properties, the picture and the click handler. A click on the page label and the main
 * window's help command go through the same two functions, so both open the same address.
 */
#include "forms/about_box.h"

#include <vector>

#include "imaging/picture.h"
#include "platform/shell.h"

namespace orvella {

namespace {

constexpr ui::Color kLabelColor{90, 97, 156};
// Tahoma: narrow enough that both labels fit their fixed widths wherever the
// programs run, Wine included.
const ui::Font kLabelFont{.face = "Tahoma", .points = 8, .bold = true, .color = ui::kWhite};
const ui::Font kButtonFont{.face = "Tahoma", .points = 8, .bold = true, .color = ui::kBlack};

// Positions are in the form's 400 by 300 client area: the button ends at 304 + 75 = 379 across and
// 264 + 25 = 289 down.
std::vector<ui::ControlLayout> Layout(const char* okButtonName) {
  using ui::Row;
  return {
      Row<ui::Image>("iAbout", {0, 0, 400, 300}, {.autoSize = true}),
      Row<ui::StaticText>("stVersion", {24, 216, 76, 17},
                          {.caption = " версия " ORVELLA_VERSION " ", .font = kLabelFont, .color = kLabelColor,
                           .alignment = ui::TextAlign::Center, .sunken = true},
                          {.cursor = ui::Cursor::Arrow}),
      Row<ui::StaticText>("stWWW", {24, 264, 139, 17},
                          {.caption = " страница программы ", .font = kLabelFont, .color = kLabelColor,
                           .alignment = ui::TextAlign::Center, .sunken = true},
                          {.cursor = ui::Cursor::HandPoint}),
      Row<ui::Button>(okButtonName, {304, 264, 75, 25},
                      {.caption = "Ok", .font = kButtonFont, .modalResult = ui::mrOk, .isDefault = true}),
  };
}

}  // namespace

std::string ProductSite() { return ORVELLA_SITE; }

// The path brings its own leading slash, so the site must be defined without a trailing one.
std::string ProductPageAddress() { return ProductSite() + "/soft/?id=007"; }

void OpenWebAddress(platform::Shell& shell, const std::string& address) {
  shell.Open("Open", address, "", "", platform::ShowCommand::Normal);
}

// The base is built before the members, so the lookups find controls that already exist;
// okButtonName must be the same in both places.
TAboutForm::TAboutForm(ui::Application& app, platform::Shell& shell, const char* okButtonName,
                       std::span<const std::uint8_t> aboutJpeg)
    : ui::Form(app, "AboutForm", Layout(okButtonName)),
      iAbout(Find<ui::Image>("iAbout")),
      stVersion(Find<ui::StaticText>("stVersion")),
      stWWW(Find<ui::StaticText>("stWWW")),
      okButton(Find<ui::Button>(okButtonName)),
      shell_(shell) {
  SetCaption("О программе...");
  SetBorderStyle(ui::BorderStyle::Single);
  SetCaptionButtons(false);
  SetPosition(ui::FormPosition::MainFormCenter);
  SetClientWidth(400);
  SetClientHeight(300);
  iAbout.SetPicture(std::make_shared<const imaging::Picture>(imaging::DecodeJpeg("about.jpg", aboutJpeg)));
  stWWW.onClick = [this](ui::Control& sender) { stWWWClick(sender); };
}

void TAboutForm::stWWWClick(ui::Control&) { OpenWebAddress(shell_, ProductPageAddress()); }

}  // namespace orvella
