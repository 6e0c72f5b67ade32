/*
 * Callers of ShowProgress get a real object even where no window is implemented, so Update and
 * Cancelled need no null check.
 */
#include "platform/dialogs.h"

namespace orvella::platform {

namespace {

class NoProgress : public ProgressWindow {
 public:
  void Update(std::uint64_t, std::uint64_t) override {}
  bool Cancelled() override { return false; }
};

}  // namespace

std::unique_ptr<ProgressWindow> Dialogs::ShowProgress(const std::string&, const std::string&) {
  return std::make_unique<NoProgress>();
}

}  // namespace orvella::platform
