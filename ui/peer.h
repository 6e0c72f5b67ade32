#pragma once
// Native peers: what a windowed control tells its window. The base knows what
// every control has; each kind adds an interface of its own (EditPeer,
// ListViewPeer, ...) that its peer implements beside this one, so no switch
// over all kinds exists anywhere. Peers read the rest from the control.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <typeindex>

#include "ui/types.h"

namespace orvella::ui {

class WinControl;

class ControlPeer {
 public:
  virtual ~ControlPeer() = default;
  virtual void BoundsChanged() {}
  virtual void VisibleChanged() {}
  virtual void EnabledChanged() {}
  virtual void HintChanged() {}
  virtual void CursorChanged() {}
  // Asks for a repaint of part of the control (surfaces).
  virtual void Invalidate(const Rect& /*area*/) {}
  // Gives the control the keyboard focus.
  virtual void Focus() {}
  // Whether files dropped from the shell reach the control.
  virtual void AcceptFilesChanged() {}
  // The text's width in pixels drawn in font on this window's screen;
  // nothing when the toolkit cannot measure.
  virtual std::optional<int> TextWidth(std::string_view /*text*/, const Font& /*font*/) const { return std::nullopt; }
};

// Makes the peer of one kind of control; the control's container is realised.
using PeerFactory = std::function<std::unique_ptr<ControlPeer>(WinControl& control)>;

// The factories of a toolkit, by the control's exact type.
class PeerFactories {
 public:
  void Add(std::type_index kind, PeerFactory factory) { factories_[kind] = std::move(factory); }
  const PeerFactory* Find(std::type_index kind) const {
    auto found = factories_.find(kind);
    return found == factories_.end() ? nullptr : &found->second;
  }

 private:
  std::map<std::type_index, PeerFactory> factories_;
};

}  // namespace orvella::ui
