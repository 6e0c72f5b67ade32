#pragma once
// What a button's function line says about pages. Like "[exit]", each is a
// bracketed word that no path is, in the project file and on the disc alike
// (the derivation of the disc menu leaves it as it is):
//   "[page:N]"  go to page N (from 1; decimal, no sign, no leading zero)
//   "[back]"    back to the page shown before
//   "[main]"    to the first page, the main menu
// Pages are named by number on the disc; their names are the editor's.

#include <string>
#include <string_view>

namespace orvella {

inline constexpr std::string_view kPageLinkPrefix = "[page:";
inline constexpr std::string_view kBackCommand = "[back]";
inline constexpr std::string_view kMainMenuCommand = "[main]";

// "[page:N]".
std::string PageLink(int page);

struct PageAction {
  enum class Kind {
    None,     // not about pages: "[exit]", a file, ""
    GoTo,     // a well-spelled link to page
    Back,
    MainMenu,
    BadLink,  // begins with "[page:" but is no link: "[page:x]", "[page:0]", "[page:02]", "[page:3"
  };
  Kind kind = Kind::None;
  int page = 0;  // with GoTo: from 1 to kMaxPages

  bool operator==(const PageAction&) const = default;
};

// Matched exactly, letter case included, as "[exit]" is. A number above the
// most pages a project holds is a bad link.
PageAction ReadPageAction(std::string_view execFile);

}  // namespace orvella
