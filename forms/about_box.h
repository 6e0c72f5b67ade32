#pragma once
// The About box of both programs: the about picture, the version and a link
// to the product page. The programs differ only in the picture and in the
// name of the OK button.

#include <cstdint>
#include <span>
#include <string>

#include "ui/button.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/static_text.h"

namespace orvella {

namespace platform {
class Shell;
}

// Scheme and host of the product site, a build setting.
std::string ProductSite();
// The product page: the site + "/soft/?id=007".
std::string ProductPageAddress();
// Opens an address in the default browser; failures are not reported.
void OpenWebAddress(platform::Shell& shell, const std::string& address);

class TAboutForm : public ui::Form {
 public:
  // okButtonName is "bOk" in the editor and "Button1" in the player;
  // aboutJpeg is the program's own 400 x 300 picture.
  TAboutForm(ui::Application& app, platform::Shell& shell, const char* okButtonName,
             std::span<const std::uint8_t> aboutJpeg);

  ui::Image& iAbout;
  ui::StaticText& stVersion;
  ui::StaticText& stWWW;
  ui::Button& okButton;

  void stWWWClick(ui::Control& sender);

 private:
  platform::Shell& shell_;
};

}  // namespace orvella
