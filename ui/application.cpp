#include "ui/application.h"

#include "common/error.h"
#include "platform/dialogs.h"
#include "platform/files.h"
#include "ui/form.h"

namespace orvella::ui {

Application::Application(platform::Dialogs& dialogs, Backend* backend)
    : dialogs_(dialogs), backend_(backend) {
  if (backend_) metrics_ = backend_->SystemMetrics();
}

void Application::SetTitleFromProgram(const std::string& programPath) {
  std::string name = platform::ExtractFileName(programPath);
  std::string ext = platform::ExtractFileExt(name);
  name.resize(name.size() - ext.size());
  for (std::size_t i = 1; i < name.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(name[i]);
    if (c >= 'A' && c <= 'Z') name[i] = static_cast<char>(c + 32);
    else if (c >= 0xC0 && c <= 0xDF) name[i] = static_cast<char>(c + 32);  // А..Я
    else if (c == 0xA8) name[i] = static_cast<char>(0xB8);                 // Ё
  }
  title_ = name;
}

void Application::CreateForm(Form& form) {
  forms_.push_back(&form);
  if (backend_) backend_->Realise(form);
  form.Created();
}

void Application::Run() {
  if (Form* main = MainForm()) {
    if (!terminated_) main->Show();
    if (!terminated_ && backend_) backend_->RunLoop(*this);
  }
  DestroyForms();
}

void Application::Terminate() {
  if (terminated_) return;
  terminated_ = true;
  if (backend_) backend_->Quit();
}

void Application::DestroyForms() {
  for (auto it = forms_.rbegin(); it != forms_.rend(); ++it) (*it)->Destroyed();
}

void Application::Dispatch(const std::function<void()>& handler) {
  try {
    handler();
  } catch (const std::exception& e) {
    ShowException(e);
  }
}

void Application::ShowException(const std::exception& error) {
  dialogs_.Message(title_, error.what(), platform::MessageIcon::Error, platform::MessageButtons::Ok);
}

}  // namespace orvella::ui
