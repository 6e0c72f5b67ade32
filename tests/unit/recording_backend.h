#pragma once
// A headless toolkit for the component layer's tests: its peers write what
// they are told into one log ("bOk.bounds", "F.caption"), so a test sees
// which changes reach a window, and that a change from the user does not
// come back to it. Kinds register their own logging peers with Register.

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "ui/application.h"
#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/control.h"
#include "ui/form.h"
#include "ui/group_box.h"
#include "ui/static_text.h"
#include "ui/surface.h"

namespace orvella::ui::test {

using Log = std::vector<std::string>;

class LoggingPeer : public ControlPeer {
 public:
  LoggingPeer(WinControl& control, Log& log) : control_(control), log_(log) { Write("created"); }
  ~LoggingPeer() override { Write("destroyed"); }
  void BoundsChanged() override { Write("bounds"); }
  void VisibleChanged() override { Write("visible"); }
  void EnabledChanged() override { Write("enabled"); }
  void HintChanged() override { Write("hint"); }
  void Focus() override { Write("focus"); }

 protected:
  void Write(const std::string& what) { log_.push_back(control_.Name() + "." + what); }

 private:
  WinControl& control_;
  Log& log_;
};

// The item protocol of ui/items.h, written alike for every list-like kind;
// KindPeer is the kind's own peer interface.
template <class KindPeer>
class LoggingItemsPeer : public LoggingPeer, public KindPeer {
 public:
  using LoggingPeer::LoggingPeer;
  void ItemInserted(int index) override { Write("insert " + std::to_string(index)); }
  void ItemDeleted(int index) override { Write("delete " + std::to_string(index)); }
  void ItemsCleared() override { Write("clear"); }
  void ItemsChanged() override { Write("items"); }
  void UpdateHeld(bool held) override { Write(held ? "hold" : "release"); }
};

class LoggingFormPeer : public LoggingPeer, public FormPeer {
 public:
  using LoggingPeer::LoggingPeer;
  void CaptionChanged() override { Write("caption"); }
  void StyleChanged() override { Write("style"); }
  void MenuChanged() override { Write("menu"); }
  void Show() override { Write("show"); }
  void Hide() override { Write("hide"); }
  void RunModal() override { Write("modal"); }
  Point ClientToScreen(Point p) override { return p; }
};

class LoggingCaptionPeer : public LoggingPeer, public ButtonPeer, public StaticTextPeer {
 public:
  using LoggingPeer::LoggingPeer;
  void CaptionChanged() override { Write("caption"); }
  void StyleChanged() override { Write("style"); }
};

// Kinds that several groups of tests put on their forms.
class LoggingCheckPeer : public LoggingPeer, public CheckBoxPeer {
 public:
  using LoggingPeer::LoggingPeer;
  void CaptionChanged() override { Write("caption"); }
  void CheckedChanged() override { Write("checked"); }
  void StyleChanged() override { Write("style"); }
};

class LoggingGroupPeer : public LoggingPeer, public GroupBoxPeer {
 public:
  using LoggingPeer::LoggingPeer;
  void CaptionChanged() override { Write("caption"); }
  void StyleChanged() override { Write("style"); }
};

class RecordingBackend : public Backend {
 public:
  RecordingBackend() {
    Register<Form, LoggingFormPeer>();
    Register<Surface, LoggingPeer>();
    Register<Button, LoggingCaptionPeer>();
    Register<StaticText, LoggingCaptionPeer>();
  }

  Metrics SystemMetrics() override { return {}; }
  PeerFactories& Factories() override { return factories_; }
  void ShowPopupMenu(PopupMenu&, Point) override { log.push_back("popup"); }
  void RunLoop(Application&) override {}
  void Quit() override {}

  // Peer must take (WinControl&, Log&).
  template <class Kind, class Peer>
  void Register() {
    factories_.Add(typeid(Kind), [this](WinControl& c) { return std::make_unique<Peer>(c, log); });
  }
  // The lines of the log that start with prefix, then forgets the log.
  std::vector<std::string> Take(const std::string& prefix = "") {
    std::vector<std::string> out;
    for (const auto& line : log) {
      if (line.rfind(prefix, 0) == 0) out.push_back(line);
    }
    log.clear();
    return out;
  }

  Log log;

 private:
  PeerFactories factories_;
};

}  // namespace orvella::ui::test
