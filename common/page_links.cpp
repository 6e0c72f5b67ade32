/*
 * Writes page links and reads function lines back through one shared prefix, so a link PageLink
 * makes for 1 to kMaxPages returns as GoTo with the same number.
 */
#include "common/page_links.h"

#include "common/project_file.h"

namespace orvella {

std::string PageLink(int page) { return std::string(kPageLinkPrefix) + std::to_string(page) + "]"; }

PageAction ReadPageAction(std::string_view execFile) {
  using Kind = PageAction::Kind;
  if (execFile == kBackCommand) return {Kind::Back, 0};
  if (execFile == kMainMenuCommand) return {Kind::MainMenu, 0};
  if (!execFile.starts_with(kPageLinkPrefix)) return {};
  std::string_view number = execFile.substr(kPageLinkPrefix.size());
  if (!number.ends_with(']')) return {Kind::BadLink, 0};
  number.remove_suffix(1);
  // At most as many digits as kMaxPages has: no overflow to look after.
  static_assert(kMaxPages <= 999);
  // Refusing a leading zero leaves each page one spelling and rules out page 0.
  if (number.empty() || number.size() > 3 || number[0] == '0') return {Kind::BadLink, 0};
  int page = 0;
  for (char c : number) {
    if (c < '0' || c > '9') return {Kind::BadLink, 0};
    // "[page:12]" gives 0 * 10 + 1 = 1, then 1 * 10 + 2 = 12.
    page = page * 10 + (c - '0');
  }
  if (page > kMaxPages) return {Kind::BadLink, 0};
  return {Kind::GoTo, page};
}

}  // namespace orvella
