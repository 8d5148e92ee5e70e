// Whether a search is playing its lines on the rules' state: while one runs, `game` holds the
// search's position, not the game's, and what shows the game from outside (the page's status)
// uses its view from before the search began.
#pragma once

#include <functional>

namespace rw {

// Held by a search for as long as it plays on the rules' state. Scopes may nest; the first to
// begin calls the hook set by Set_search_begins_hook, with the state still the game's.
class SearchScope {
  public:
    SearchScope();
    ~SearchScope();
    SearchScope(const SearchScope&) = delete;
    SearchScope& operator=(const SearchScope&) = delete;
};

// True while a SearchScope is held.
bool Search_running();

// What is called as a search begins (nullptr: nothing).
void Set_search_begins_hook(std::function<void()> hook);

}  // namespace rw
