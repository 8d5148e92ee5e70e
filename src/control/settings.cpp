// The settings menu and its screen.
#include "control/settings.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/strong_player.h"
#include "control/commands.h"
#include "core/fatal.h"
#include "core/play_mode.h"
#include "files/coded_file.h"
#include "files/game_folders.h"
#include "files/settings_file.h"
#include "game/clear_game.h"
#include "game/control_state.h"
#include "game/saved_game.h"
#include "game/set_aside.h"
#include "media/image_file.h"
#include "media/palette.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "rules/game_rules.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/help_about.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "screens/player_select.h"
#include "screens/start_up.h"
#include "toolkit/menu.h"
#include "toolkit/player_def.h"

namespace rw {
namespace {

constexpr const char* kLevelNames[8] = {
    "      1 rash", "     2 hasty", "     3 brisk", "4 thoughtful",
    "  5 thorough", "6 meticulous", "  7 profound", "   8 eternal",
};
constexpr int16_t kHighestLevel[5] = {8, 7, 6, 5, 4};

struct SizeItem {
    int16_t size;
    const char* text;
};
constexpr SizeItem kSizeItems[5] = {
    {5, "Board Size:        5x5 F2"},  {7, "Board Size:        7x7 F2"},
    {9, "Board Size:        9x9 F2"},  {11, "Board Size:      11x11 F2"},
    {13, "Board Size:      13x13 F2"},
};

// The typical time a move takes at each thinking level, by board size: the median milliseconds
// of processor time of the computer's answers at that level, which is their time on an idle
// core, measured with an optimised runeward-tool engine (personalities 0 and 16, from the start
// of a game) on a two-core machine: bench/engine_times.py --cpu --no-clocks, 20 half-moves each
// at levels 1 to 4, 12 at level 5, 10 at 6, and 4 at level 7, whose two medians (31.7 s and
// 15.8 s) the table takes the middle of. -1: the level does not exist on that board.
struct ThinkingTimes {
    int16_t size;
    int ms[8];
};
constexpr ThinkingTimes kThinkingTimes[] = {
    {7, {0, 0, 0, 45, 485, 2250, 24000, -1}},
    {11, {0, 0, 10, 115, 1040, -1, -1, -1}},
    {13, {0, 0, 20, 240, -1, -1, -1, -1}},
};
// Outside the classic mode the menu has a seventh item, the rule set, one line lower; the line
// under it and the figure below move down with it.
constexpr int16_t kRulesLineHeight = 11;
int16_t below_menu() {
    return Rule_sets_offered() ? kRulesLineHeight : 0;
}
// The line under the menu that shows it (outside the classic mode).
constexpr int16_t kTimeLineX = 407;
constexpr int16_t kTimeLineTop = 149;
constexpr int16_t kTimeLineRight = 633;
// The cast's times are an idle computer's, which a busy one can take several times over: the
// line says so, going on below it as far as the picture under it leaves room (to x 519).
constexpr const char* kIdleLineEnd = " on an";
constexpr const char* kIdleLine2 = "idle computer";
constexpr int16_t kIdleLine2Right = 519;

// Menu results.
constexpr int16_t kHelpItem = 1;
constexpr int16_t kSizeItem = 2;
constexpr int16_t kSwapItem = 3;
constexpr int16_t kThinkingItem = 4;
constexpr int16_t kCancelItem = 5;
constexpr int16_t kAcceptItem = 6;
// The rule set (outside the classic mode): chosen by a press on it, Enter on it or R. F7 stays
// the black panel's key.
constexpr int16_t kRulesItem = 7;
constexpr char kRulesKey = 'r';

// The items; items 2, 4 and 7 change (SetItems keeps the pointers).
char size_item[32] = "Board Size:      13x13 F2";
char thinking_item[32] = "Thinking:      2 hasty F4";
char rules_item[32] = "Rules:        Runeward  R";
const char* const kItems[7] = {
    "Help                   F1",
    size_item,
    "Swap sides             F3",
    thinking_item,
    "Cancel and return      F5",
    "Accept and return      F6",
    rules_item,
};

int16_t item_count() {
    return Rule_sets_offered() ? 7 : 6;
}

// The screen's colours (entries 3 and 5 set for its pictures), faded back to the base ones when
// the menu ends.
Palette settings_palette;

void draw_preview() {
    make_boardgraphic(1, 82, 115, 256);
}

// The preview's place, grey.
void clear_preview(int16_t right, int16_t bottom) {
    fill_box(82, 115, right, bottom, 7);
}

// Who plays each side while the menu runs, and the game type they make together.
struct Sides {
    int16_t black_computer;
    int16_t white_computer;

    static Sides from_params(const Params& p) {
        return {
            static_cast<int16_t>(p.game_type == 0 || (p.game_type == 1 && p.midgard_colour == 1)),
            static_cast<int16_t>(p.game_type == 0 || (p.game_type == 1 && p.midgard_colour == -1))};
    }
    void to_params(Params* p) const {
        if (black_computer == 1 && white_computer == 1) {
            p->game_type = 0;
        } else if (black_computer == 1 || white_computer == 1) {
            p->game_type = 1;
            p->midgard_colour = black_computer == 1 ? 1 : -1;
        } else {
            p->game_type = 2;
            p->midgard_colour = -1;
        }
    }
};

// Who plays each side while the menu runs (nullptr before and after): the line under the menu
// tells the strong player's time while the computer plays a side with it.
const Sides* menu_sides = nullptr;

bool strong_player_chosen() {
    return menu_sides != nullptr &&
           ((menu_sides->black_computer == 1 && players.black_personality == kStrongPlayer) ||
            (menu_sides->white_computer == 1 && players.white_personality == kStrongPlayer));
}

// Under the menu, what the level costs on this board (outside the classic mode).
void show_time_line(int16_t level, int16_t size) {
    if (!Thinking_time_shown()) {
        return;
    }
    const int16_t line_y = static_cast<int16_t>(kTimeLineTop + below_menu());
    fill_box(kTimeLineX, line_y - 1, kTimeLineRight, line_y + 8, 7);
    const bool idle_note = Idle_computer_time();
    if (idle_note) {
        fill_box(kTimeLineX, line_y + 9, kIdleLine2Right, line_y + 18, 7);
    }
    mouse.Hide();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    settextjustify(LEFT_TEXT, TOP_TEXT);
    setcolor(15);
    // Mani's time holds on a busy computer too: he thinks by the clock.
    const bool strong = strong_player_chosen();
    std::string text = strong ? Strong_time_text(level) : Thinking_time_text(level, size);
    if (idle_note && !strong && !text.empty()) {
        text += kIdleLineEnd;
        outtextxy(kTimeLineX + 8, line_y + 10, kIdleLine2);
    }
    outtextxy(kTimeLineX + 8, line_y, text.c_str());
    mouse.Show();
}

// One side's player, as the panels and the dialogs see it.
struct Side {
    int16_t colour;  // -1 black, 1 white
    int16_t* computer;
    gr_player_def* panel;

    int16_t& personality() const {
        return colour == -1 ? players.black_personality : players.white_personality;
    }
    char* name() const { return colour == -1 ? players.black_name : players.white_name; }
    char* midgard_name() const { return players.midgard_name[colour == -1 ? 0 : 1]; }
    // The player's name follows the kind of player the side has.
    void set_name() const {
        const char* source = *computer == 1 ? ai.asgard_name[personality()] : midgard_name();
        std::memset(name(), 0, sizeof players.black_name);
        std::snprintf(name(), sizeof players.black_name, "%s", source);
    }
};

// What a return to the starting board keeps of the choices made so far.
struct KeptChoices {
    Players players;
    Sides sides;
};

// The rule set after id in the menu's order (kRuleSetIds), round and round.
RuleSetId next_rule_set(RuleSetId id) {
    const auto* at = std::find(std::begin(kRuleSetIds), std::end(kRuleSetIds), id);
    return at + 1 >= std::end(kRuleSetIds) ? kRuleSetIds[0] : *(at + 1);
}

// The board a rule set is played on when the menu turns to it from a size-by-size board: its
// own; for our own rules the size if the size line offers it, else the next one it offers.
int16_t board_for(RuleSetId id, int16_t size) {
    if (id != RuleSetId::kRuneward) {
        return Rule_set_board_size(id);
    }
    return size == 7 || size == 11 || size == 13 ? size : Next_board_size(size);
}

// "Only Mani Time-Reckoner plays Copenhagen" and the mark that ends the line.
std::string only_mani_line(RuleSetId id, const char* end) {
    return std::string("Only ") + kStrongPlayerName + " plays " + Rule_set_name(id) + end;
}

// Before a rule set other than ours: the personalities of the cast give way to Mani, who alone
// of the Asgard players plays it. Says whose player changes and asks; false when the player
// says no, and nothing changes.
bool make_way_for_mani(RuleSetId id, const Side& black, const Side& white) {
    const bool black_changes = black.personality() != kStrongPlayer;
    const bool white_changes = white.personality() != kStrongPlayer;
    if (!black_changes && !white_changes) {
        return true;
    }
    const char* change = !white_changes   ? "Black's Asgard player becomes Mani. Go on?"
                         : !black_changes ? "White's Asgard player becomes Mani. Go on?"
                                          : "both Asgard players become Mani. Go on?";
    if (YesNomsg(only_mani_line(id, ":").c_str(), change, 8, 40, 120) != kResultYes) {
        return false;
    }
    for (const Side* side : {&black, &white}) {
        side->personality() = kStrongPlayer;
        if (*side->computer == 1) {
            side->set_name();
        }
        side->panel->SetAsgardName(ai.asgard_name[kStrongPlayer]);
    }
    return true;
}

}  // namespace

int16_t Highest_level(int16_t size_index) {
    return kHighestLevel[size_index];
}

int16_t Next_board_size(int16_t size) {
    int16_t next = static_cast<int16_t>(size + 2);
    if (next > 13) {
        next = 5;
    }
    // 5 x 5 and 9 x 9 are passed over.
    if (next == 5 || next == 9) {
        next = static_cast<int16_t>(next + 2);
    }
    return next;
}

std::string Thinking_time_text(int16_t level, int16_t size) {
    int milliseconds = -1;
    for (const ThinkingTimes& row : kThinkingTimes) {
        if (row.size == size && level >= 1 && level <= 8) {
            milliseconds = row.ms[level - 1];
        }
    }
    if (milliseconds < 0) {
        return "";
    }
    if (milliseconds < 1000) {
        return "under a second a move";
    }
    char text[32];
    if (milliseconds < 90 * 1000) {
        std::snprintf(text, sizeof text, "about %d s a move", (milliseconds + 500) / 1000);
    } else {
        std::snprintf(text, sizeof text, "about %d min a move", (milliseconds + 30000) / 60000);
    }
    return text;
}

std::string Strong_time_text(int16_t level) {
    const std::string name = kStrongPlayerName;
    char text[48];
    std::snprintf(text, sizeof text, "%s: about %d s a move",
                  name.substr(0, name.find(' ')).c_str(),
                  static_cast<int>(Strong_move_ms(level) / 1000));
    return text;
}

void Show_settings_items(int16_t level, int16_t size, CapMenu* menu) {
    for (const SizeItem& item : kSizeItems) {
        if (item.size == size) {
            std::snprintf(size_item, sizeof size_item, "%s", item.text);
        }
    }
    std::snprintf(thinking_item, sizeof thinking_item, "Thinking: %s F4", kLevelNames[level - 1]);
    std::snprintf(rules_item, sizeof rules_item, "Rules:%16s  R", Rule_set_name(Game_rule_set()));
    menu->SetItems(kItems);
    show_time_line(level, size);
}

void Draw_settings_screen(CapMenu* menu, gr_player_def* black_def, gr_player_def* white_def) {
    restore_base_palette();
    fill_box(0, 0, static_cast<int16_t>(getmaxx()), static_cast<int16_t>(getmaxy()), 7);
    ReadDacRange(&settings_palette, 0, 16);
    draw_title(1);
    settings_palette[3] = Rgb{0, 0, 0};
    settings_palette[5] = Rgb{63, 63, 63};
    WriteDacRange(&settings_palette, 0, 16);
    draw_image_at(453, static_cast<int16_t>(155 + below_menu()), kFigureImage);
    draw_image_at(140, 5, "rsys/blkttl1.ima");
    draw_image_at(140, 445, "rsys/whtttl1.ima");
    settextjustify(LEFT_TEXT, TOP_TEXT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 0);
    menu->DrawWindow();
    black_def->Draw();
    white_def->Draw();
}

void Change_settings() {
    Params& params = game.params;
    // Step 1: who plays each side now.
    Sides sides = Sides::from_params(params);
    menu_sides = &sides;
    const int16_t start_size = params.board_size;
    // Step 2.
    const RuleSetId start_rules = Game_rule_set();
    const bool rules_offered = Rule_sets_offered();
    auto Settings_menu =
        make_or_exit<CapMenu>("Settings_menu", int16_t{407}, int16_t{44}, int16_t{226}, int16_t{0},
                              int16_t{1}, int16_t{0}, "GAME SETTINGS MENU", item_count());
    auto black_def =
        make_or_exit<gr_player_def>("black_def", int16_t{5}, int16_t{34}, sides.black_computer,
                                    Shown_name(players.midgard_name[0]).c_str(), "", int16_t{7});
    auto white_def =
        make_or_exit<gr_player_def>("white_def", int16_t{5}, int16_t{388}, sides.white_computer,
                                    Shown_name(players.midgard_name[1]).c_str(), "", int16_t{10});
    const Side black{-1, &sides.black_computer, black_def.get()};
    const Side white{1, &sides.white_computer, white_def.get()};
    // Step 3.
    Draw_settings_screen(Settings_menu.get(), black_def.get(), white_def.get());
    // Step 4: the game in progress is set aside; without one the preview shows a fresh board.
    bool saved = false;
    if (control.no_game == 1) {
        // The whole starting position, its packed size, king and piece counts with it: the
        // tutorial and a closed window save this board, and a load checks them against its size.
        Clear_game();
        Start_game_position();
    } else {
        std::string temp_name;
        if (!Set_aside_game(&temp_name)) {
            menu_sides = nullptr;
            err_msg("Can't run `Change Settings'. Problem", "saving current game to temp file.", 8);
            // The screen's colours go, as at every end of the menu.
            FadePalette(&settings_palette, &base_palette, 0, 16, 50);
            return;
        }
        saved = true;
    }
    // Step 5.
    draw_preview();
    Show_settings_items(params.level[0], params.board_size, Settings_menu.get());
    black_def->SetAsgardName(ai.asgard_name[players.black_personality]);
    white_def->SetAsgardName(ai.asgard_name[players.white_personality]);
    // Step 6: the menu and the panels until Cancel or Accept.
    bool size_changed = false;
    bool cancel = false;
    // A new board: another size or rule set, or back to the game set aside when it is the
    // starting one.
    const auto change_board = [&](RuleSetId new_rules, int16_t new_size) {
        const int16_t highest = Highest_level(static_cast<int16_t>((new_size - 5) / 2));
        const int16_t new_level = params.level[0] > highest ? highest : params.level[0];
        Set_game_rule_set(new_rules);
        Show_settings_items(new_level, new_size, Settings_menu.get());
        // Back at the starting board: the game set aside, with the choices made. A game that
        // does not load (the loader says why) leaves a fresh board, as when its file cannot be
        // opened again.
        const bool to_start = new_size == start_size && new_rules == start_rules && saved &&
                              set_aside.stream != nullptr;
        const KeptChoices kept{players, sides};
        free_boardgraphic();
        if (to_start && Bring_back_game()) {
            if (!Reopen_set_aside_game()) {
                err_msg("Can't reopen tmp saved game file:", set_aside.name.c_str(), 8);
            }
            kept.sides.to_params(&params);
            params.level[0] = params.level[1] = new_level;
            players = kept.players;
            sides = kept.sides;
            size_changed = false;
            Apply_settings();
        } else {
            params.board_size = new_size;
            params.level[0] = params.level[1] = new_level;
            size_changed = true;
            Clear_game();
            Start_game_position();  // of the new board, whole, as above
        }
        clear_preview(338, 371);
        draw_preview();
    };
    int16_t code = 0;
    while (code != kCancelItem && code != kAcceptItem) {
        code = Settings_menu->Select();
        if (rules_offered && code == 0 && !Settings_menu->unused_extended &&
            (Settings_menu->unused_key | 0x20) == kRulesKey) {
            code = kRulesItem;
        } else if (rules_offered && code == kRulesItem && !Settings_menu->by_function_key) {
            // A press on the rule set's line (F7 is the panel's).
        } else if ((code >= 7 && code <= 10) || code == kMenuF11 || code == kMenuF12) {
            // F7 to F12 belong to the panels: back into the stream as their scan codes.
            ungetch(code + 58);
            code = 0;
        }
        switch (code) {
            case kAcceptItem:
                if (size_changed && control.no_game == 0) {
                    const bool rules_changed = Game_rule_set() != start_rules;
                    if (YesNomsg(rules_changed ? "Changing the rule set will destroy"
                                               : "Changing the board size will destroy",
                                 "the game in progress. Continue anyway?", 8, 40,
                                 120) == kResultYes) {
                        control.no_game = 1;
                    } else {
                        code = 0;
                    }
                }
                break;
            case kCancelItem:
                cancel = true;
                break;
            case kHelpItem:
                free_boardgraphic();
                // F1 with the pointer on the rule set's line: that rule set's page.
                if (rules_offered && Settings_menu->PointerItem() == kRulesItem) {
                    show_rule_set_help(Game_rule_set());
                } else {
                    show_help(kSettingsHelp);
                }
                Draw_settings_screen(Settings_menu.get(), black_def.get(), white_def.get());
                Show_settings_items(params.level[0], params.board_size, Settings_menu.get());
                draw_preview();
                break;
            case kSizeItem:
                // Every size is our own rules': another rule set has its board.
                change_board(RuleSetId::kRuneward, Next_board_size(params.board_size));
                break;
            case kRulesItem: {
                const RuleSetId next = next_rule_set(Game_rule_set());
                if (next == RuleSetId::kRuneward || make_way_for_mani(next, black, white)) {
                    change_board(next, board_for(next, params.board_size));
                }
                break;
            }
            case kSwapItem:
                Swap_sides(0);
                for (const Side& s : {black, white}) {
                    s.panel->SetAsgardName(ai.asgard_name[s.personality()]);
                    s.panel->SetMidgardName(Shown_name(s.midgard_name()).c_str());
                }
                if (sides.black_computer != sides.white_computer) {
                    // The computer takes the other colour.
                    sides.black_computer = static_cast<int16_t>(1 - sides.black_computer);
                    sides.white_computer = static_cast<int16_t>(1 - sides.white_computer);
                    black_def->Toggle();
                    white_def->Toggle();
                }
                show_time_line(params.level[0], params.board_size);
                break;
            case kThinkingItem:
                params.level[0] = static_cast<int16_t>(params.level[0] + 1);
                if (params.level[0] > Highest_level(params.size_index)) {
                    params.level[0] = 1;
                }
                params.level[1] = params.level[0];
                Show_settings_items(params.level[0], params.board_size, Settings_menu.get());
                break;
            default: {
                // The panels: White's first.
                const Side* side = &white;
                int16_t answer = white_def->Poll();
                if (answer == 0) {
                    side = &black;
                    answer = black_def->Poll();
                }
                if (answer == kPlayerKindChanged) {
                    *side->computer = static_cast<int16_t>(1 - *side->computer);
                    side->set_name();
                } else if (answer == kChoosePlayer) {
                    free_boardgraphic();
                    clear_preview(339, 372);
                    const int16_t before = side->personality();
                    const int16_t cancelled = get_asgard_player(
                        70, 150, &side->personality(), side->colour, ai.asgard_name[before]);
                    if (cancelled == 0 && side->personality() != kStrongPlayer &&
                        Game_rule_set() != RuleSetId::kRuneward) {
                        // The cast plays our own rules only.
                        OKmsg(only_mani_line(Game_rule_set(), ";").c_str(),
                              "the others play Runeward's own rules only.", 8, 70, 150);
                        side->personality() = before;
                    }
                    draw_preview();
                    if (cancelled == 0 && side->personality() != before) {
                        if (*side->computer == 1) {
                            side->set_name();
                        }
                        side->panel->SetAsgardName("");
                        lewis_flash(2);
                        black_def->SetAsgardName(ai.asgard_name[players.black_personality]);
                        white_def->SetAsgardName(ai.asgard_name[players.white_personality]);
                    }
                } else if (answer == kEnterName) {
                    free_boardgraphic();
                    clear_preview(339, 372);
                    const std::string current = side->midgard_name();
                    const int16_t cancelled = get_midgard_name(114, 150, side->midgard_name(),
                                                               side->colour, current.c_str());
                    draw_preview();
                    if (cancelled == 0) {
                        if (*side->computer == 0) {
                            side->set_name();
                        }
                        side->panel->SetMidgardName(Shown_name(side->midgard_name()).c_str());
                    }
                }
                if (answer == kPlayerKindChanged || answer == kChoosePlayer) {
                    // The strong player's time, or the cast's, as who plays changed.
                    show_time_line(params.level[0], params.board_size);
                }
                break;
            }
        }
    }
    // Step 7.
    menu_sides = nullptr;
    Settings_menu.reset();
    black_def.reset();
    white_def.reset();
    free_boardgraphic();
    // Step 8: Cancel brings the game set aside back; otherwise the choices stand.
    bool brought_back = true;
    if (cancel && saved) {
        Set_game_rule_set(start_rules);
        brought_back = Bring_back_game();
    } else {
        sides.to_params(&params);
    }
    // The rule set chosen is the next start's too.
    if (Game_rule_set() != start_rules &&
        !Write_settings_rules(Data_path(kSettingsFileName), Game_rule_set())) {
        err_msg("Can't keep the rule set in the settings file:",
                Data_path(kSettingsFileName).c_str(), 8);
    }
    // Steps 9 to 11.
    Apply_settings();
    if (saved) {
        End_set_aside(brought_back);
    }
    FadePalette(&settings_palette, &base_palette, 0, 16, 50);
}

}  // namespace rw
