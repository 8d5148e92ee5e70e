// The reading screens: the three help books, the about pages and the closing picture.
#pragma once

#include <cstdint>
#include <span>

#include "rules/rule_set.h"

namespace rw {

class CapButLTWindw;

// Help books.
inline constexpr int16_t kOptionsHelp = 0;
inline constexpr int16_t kGameHelp = 1;
inline constexpr int16_t kSettingsHelp = 2;

// The coded pages of a help book, in the mode played (outside the classic mode the game's book
// also tells of the additions, and the settings book goes on with the rule sets: a page that
// lists them, then each one's pages in the order of kRuleSetIds).
std::span<const char* const> Help_book_pages(int16_t book);

// Where the settings book tells of a rule set: the index of its first page in
// Help_book_pages(kSettingsHelp), -1 where the book does not tell of the rule sets.
int16_t Rule_set_help_page(RuleSetId id);

// Shows a help book over the knot backdrop until EXIT HELP. Closing the game book drops a
// pending click selection and builds the game screen again; after the other books the caller
// redraws its own screen.
void show_help(int16_t book);

// Shows the settings book open at the rule set's first page (at its first page where the book
// does not tell of the rule sets), for the settings screen to redraw after it.
void show_rule_set_help(RuleSetId id);

// Pages through the book's coded pages in the window from the first page shown until EXIT HELP;
// a page that cannot be decoded leaves the window as it was. In a book that lists the rule sets,
// a rule set's number (1 for the first of kRuleSetIds) opens its first page, and so does a click
// on its line of the list; Home opens the list.
void help_pages(const char* const* pages, int16_t count, CapButLTWindw* window,
                int16_t first_shown = 0);

// The six about pages under the title pictures, with PREVIOUS, NEXT and EXIT; returns on EXIT.
// The screen is not put back.
void show_about();

// The picture that stands behind the quit question, drawn without a fade.
void show_closing();

}  // namespace rw
