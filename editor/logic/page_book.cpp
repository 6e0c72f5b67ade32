/*
 * Adds, removes and moves pages and rewrites the numbers in the buttons' links to match. Each of
 * the three changes builds a table from old page number to new, has RenumberLinks apply it to all
 * pages, and then changes the list itself. The lists are taken by value, so the caller's pages
 * change only when it stores the result.
 */
#include "editor/logic/page_book.h"

#include <algorithm>
#include <numeric>

#include "common/page_links.h"

namespace orvella::editor {

void RenumberLinks(std::vector<ProjectPage>& pages, const std::vector<int>& newNumber) {
  for (ProjectPage& page : pages) {
    for (ProjectButton& b : page.buttons) {
      const PageAction action = ReadPageAction(b.execFile);
      // A link past the last page has no entry in the table and keeps its number.
      if (action.kind != PageAction::Kind::GoTo || action.page > static_cast<int>(newNumber.size())) continue;
      const int to = newNumber[action.page - 1];
      b.execFile = to > 0 ? PageLink(to) : kRemovedPageLink;
    }
  }
}

std::vector<ProjectPage> WithPageAdded(std::vector<ProjectPage> pages, int after) {
  const int count = static_cast<int>(pages.size());
  // The list must hold at least one page: the upper bound is count - 1, and the new page takes its
  // background from pages[after].
  after = std::clamp(after, 0, count - 1);
  std::vector<int> numbers(count);
  // With three pages and after = 0 the table is 1, 3, 4, which leaves number 2 for the new page.
  for (int i = 0; i < count; ++i) numbers[i] = i <= after ? i + 1 : i + 2;
  RenumberLinks(pages, numbers);
  pages.insert(pages.begin() + after + 1, ProjectPage{"", pages[after].background, {}});
  return pages;
}

std::vector<ProjectPage> WithPageRemoved(std::vector<ProjectPage> pages, int index) {
  const int count = static_cast<int>(pages.size());
  if (count <= 1 || index < 0 || index >= count) return pages;
  std::vector<int> numbers(count);
  // With three pages and index 1 the table is 1, 0, 2; the 0 marks the page that goes.
  for (int i = 0; i < count; ++i) numbers[i] = i < index ? i + 1 : i == index ? 0 : i;
  RenumberLinks(pages, numbers);
  pages.erase(pages.begin() + index);
  return pages;
}

std::vector<ProjectPage> WithPageMoved(std::vector<ProjectPage> pages, int from, int to) {
  const int count = static_cast<int>(pages.size());
  if (from < 0 || from >= count || to < 0 || to >= count || from == to) return pages;
  std::vector<int> order(count);  // order[new index] = old index
  std::iota(order.begin(), order.end(), 0);
  order.erase(order.begin() + from);
  // The index to counts after the page has been taken out: moving 0 to 2 in A B C D gives B C A D.
  order.insert(order.begin() + to, from);
  std::vector<int> numbers(count);
  // The links need old to new, the inverse of order: for order 1, 2, 0, 3 the numbers are 3, 1, 2,
  // 4.
  for (int i = 0; i < count; ++i) numbers[order[i]] = i + 1;
  RenumberLinks(pages, numbers);
  std::vector<ProjectPage> moved;
  for (int old : order) moved.push_back(std::move(pages[old]));
  return moved;
}

int LinksTo(const std::vector<ProjectPage>& pages, int index) {
  int links = 0;
  for (int i = 0; i < static_cast<int>(pages.size()); ++i) {
    // A page's links to itself are not counted.
    if (i == index) continue;
    for (const ProjectButton& b : pages[i].buttons) {
      const PageAction action = ReadPageAction(b.execFile);
      links += action.kind == PageAction::Kind::GoTo && action.page == index + 1 ? 1 : 0;
    }
  }
  return links;
}

std::string PagePlace(const std::string& name, int index, int count) {
  return "«" + PageName(name, index + 1) + "»: " + std::to_string(index + 1) + " из " + std::to_string(count);
}

}  // namespace orvella::editor
