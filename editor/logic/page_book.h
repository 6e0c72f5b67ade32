#pragma once
// The project's pages as data, page 1 first, and the changes of their order
// that keep every link pointing at the page it meant: a link names a page
// by its number, so adding, removing and moving pages renumber the links of
// every page. Pure: the design shows one page and keeps the others here.

#include <string>
#include <vector>

#include "common/project_file.h"

namespace orvella::editor {

// What a link to a removed page becomes: no page is 0, so the player does
// nothing and the check names the button.
inline constexpr const char* kRemovedPageLink = "[page:0]";

// Every page's "[page:N]" set to the page's new number: newNumber[N - 1],
// or kRemovedPageLink where that is 0. Other lines stay as they are.
void RenumberLinks(std::vector<ProjectPage>& pages, const std::vector<int>& newNumber);

// A new page (no name, the background of the page it follows, no buttons)
// after index; the links renumbered.
std::vector<ProjectPage> WithPageAdded(std::vector<ProjectPage> pages, int after);
// The page at index gone; links to it become kRemovedPageLink. The first
// page of one stays.
std::vector<ProjectPage> WithPageRemoved(std::vector<ProjectPage> pages, int index);
// The page at from moved to index to; links follow it.
std::vector<ProjectPage> WithPageMoved(std::vector<ProjectPage> pages, int from, int to);

// How many buttons of other pages lead to the page at index.
int LinksTo(const std::vector<ProjectPage>& pages, int index);

// "«Фильмы 2»: 2 из 5", the place of page index (from 0) of count, named
// name ("" for its default).
std::string PagePlace(const std::string& name, int index, int count);

}  // namespace orvella::editor
