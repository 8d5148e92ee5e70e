// Init_game_control, the options loop, Default_players, New_game and the game loop.
#include "control/game_loop.h"

#include <cstring>

#include "ai/ai_state.h"
#include "ai/profiles.h"
#include "ai/search.h"
#include "ai/strong_player.h"
#include "control/close_request.h"
#include "control/commands.h"
#include "control/settings.h"
#include "control/shutdown.h"
#include "core/play_mode.h"
#include "files/game_folders.h"
#include "files/record.h"
#include "files/settings_file.h"
#include "game/clear_game.h"
#include "game/control_state.h"
#include "game/ending_message.h"
#include "game/game_screens.h"
#include "game/make_move.h"
#include "game/print_game.h"
#include "game/review.h"
#include "game/saved_game.h"
#include "game/take_back.h"
#include "platform/clock.h"
#include "rules/game_rules.h"
#include "rules/random.h"
#include "rules/rules.h"
#include "screens/board_view.h"
#include "screens/command_codes.h"
#include "screens/help_about.h"
#include "screens/menu_screens.h"
#include "screens/message_boxes.h"
#include "screens/start_up.h"
#include "screens/tutorial.h"

namespace rw {

LoopState loop;

namespace {

constexpr int kTakeBackWindowSeconds = 2;

void copy_name(char* to, size_t size, const char* name) {
    std::memset(to, 0, size);
    std::strncpy(to, name, size - 1);
}

// A personality for a first game: 1 ... 28, never 0.
int16_t draw_personality() {
    return static_cast<int16_t>(1 + ((kPersonalities - 1) * static_cast<int32_t>(Random_number())) /
                                        32768);
}

// Acts on one game-screen command.
void handle_command(int16_t code) {
    if (Look_back_command(code)) {
        return;
    }
    // Any other command is for the game as it is: a reviewed position gives way to it.
    if (code != 0 && review.shown >= 0) {
        End_review();
    }
    switch (code) {
        case kCmdNewGame:
            if (Confirm_new_game(1) == 1) {
                free_game_screen();
                New_game();
            }
            break;
        case kCmdHelp:
            free_game_screen();
            show_help(kGameHelp);
            break;
        case kCmdQuit:
            free_game_screen();
            Quit_program(1);
            break;
        case kCmdHint:
            Hint();
            break;
        case kCmdTakeBack: {
            const Close_deferred hold;
            Take_back(0);
            // A computer side shows "paused" until the take-back window closes.
            ai.paused = 1;
            show_to_move();
            ai.paused = 0;
            break;
        }
        case kCmdTypeMove:
            Type_in_move();
            break;
        case kCmdBoardTarget:
            Board_target_press();
            break;
        case kCmdBoardPress:
            Board_press();
            break;
        case kCmdForceMove:
            Force_move();
            ai.paused = 0;
            break;
        case kCmdBackToOptions:
            if (control.pick_state == 1) {
                cancel_selection();
            }
            free_game_screen();
            Options_loop();
            break;
        case kCmdSwapSides:
            Swap_sides(1);
            show_to_move();
            break;
        default:
            break;
    }
}

// A move entered on the board is played when it is legal.
void play_entered_move() {
    if (Check_game_move(control.entered_move) == 1) {
        const Close_deferred hold;
        Make_move(control.entered_move, 1, 0);
        control.pick_state = 0;
        // A new position: the half-finished pondering search is dropped.
        ai.paused = 0;
    }
}

}  // namespace

void Init_game_control() {
    control.no_game = 1;
    control.need_players = 1;
    Seed_random(static_cast<uint32_t>(time_of_day()));
    Init_pane_lines();
    game.past_board_top = -1;
    std::memset(players.midgard_name, 0, sizeof players.midgard_name);
    std::memset(players.black_name, 0, sizeof players.black_name);
    std::memset(players.white_name, 0, sizeof players.white_name);
    Read_strategy_file();
    // New games play the rule set the settings file keeps (our own rules in the classic mode).
    Set_game_rule_set(Rule_sets_offered() ? Read_settings_file(Data_path(kSettingsFileName)).rules
                                          : RuleSetId::kRuneward);
}

void Default_players() {
    players.white_personality = draw_personality();
    copy_name(players.white_name, sizeof players.white_name,
              ai.asgard_name[players.white_personality]);
    do {
        players.black_personality = draw_personality();
    } while (players.black_personality == players.white_personality);
    copy_name(players.midgard_name[0], sizeof players.midgard_name[0], "You");
    copy_name(players.midgard_name[1], sizeof players.midgard_name[1], "You");
    copy_name(players.black_name, sizeof players.black_name, players.midgard_name[0]);
    Params& params = game.params;
    params.game_type = 1;
    params.midgard_colour = -1;
    params.level[0] = params.level[1] = 2;
    params.board_size = 13;
    params.size_index = 4;
    if (Game_rule_set() != RuleSetId::kRuneward) {
        // Another rule set: its board, and Mani plays for the computer (on both sides, so that a
        // side turned over to the computer has him too).
        Set_game_rule_set(Game_rule_set());
        players.white_personality = players.black_personality = kStrongPlayer;
        copy_name(players.white_name, sizeof players.white_name, kStrongPlayerName);
    }
}

void New_game() {
    Clear_game();
    // The initial layout, its counts, king on the throne, black to move, position 0 packed.
    Start_game_position();
    Open_record(1, 1);
    Write_record_header(players.black_name, players.white_name);
    control.pick_state = game.params.midgard_colour == -1 ? 2 : 0;
    ai.paused = 0;
    control.no_game = 0;
    control.need_players = 0;
    Check_if_done();
    draw_game_screen();
    show_to_move();
}

int16_t Take_up_asked_rule_set(RuleSetId id, bool play_now) {
    restore_base_palette();
    if (control.no_game == 0 && game.game_over == 0 && Game_rule_set() == id) {
        return play_now && Resume_game() == 1 ? 1 : 0;
    }
    const bool replaces = control.no_game == 0;
    if (replaces) {
        // The question over the options menu, where a new game is asked for.
        draw_options_screen();
        if (Confirm_new_game(0) == 0) {
            return 0;
        }
    }
    Default_players();
    Set_game_rule_set(id);
    // Mani plays for the computer; on both sides for another rule set than ours, so that a side
    // turned over to the computer has him too.
    players.white_personality = kStrongPlayer;
    if (id != RuleSetId::kRuneward) {
        players.black_personality = kStrongPlayer;
    }
    copy_name(players.white_name, sizeof players.white_name, ai.asgard_name[kStrongPlayer]);
    Apply_settings();
    control.need_players = 0;
    if (!play_now && !replaces) {
        return 0;
    }
    New_game();
    return 1;
}

int16_t Options_loop() {
    restore_base_palette();
    draw_options_screen();
    for (;;) {
        switch (options_menu()) {
            case kCmdHelp:
                show_help(kOptionsHelp);
                draw_options_screen();
                break;
            case kCmdNewGame:
                if (control.need_players == 1) {
                    Default_players();
                    Apply_settings();
                } else if (control.no_game == 0 && Confirm_new_game(0) == 0) {
                    break;
                }
                New_game();
                return 1;
            case kCmdChangeSettings:
                if (control.need_players == 1) {
                    Default_players();
                    Apply_settings();
                }
                Change_settings();
                control.need_players = 0;
                draw_options_screen();
                break;
            case kCmdResumeGame:
                if (Resume_game() == 1) {
                    return 1;
                }
                break;
            case kCmdTutorial:
                run_tutorial();
                draw_options_screen();
                break;
            case kCmdSaveGame: {
                int16_t status = kSaveDone;
                Save_game(0, nullptr, 0, 0, &status);
                if (status == kSaveFailed) {
                    err_msg("Problem saving game", "to entered file name.", 8, 108, 245);
                }
                break;
            }
            case kCmdLoadGame:
                if (Load_game(0, nullptr, 0) == 1) {
                    control.need_players = 0;
                    return 1;
                }
                break;
            case kCmdPrintGame:
                Print_game();
                break;
            case kCmdQuit:
                Quit_program(0);
                draw_options_screen();
                break;
            case kCmdAbout:
                show_about();
                draw_options_screen();
                break;
            default:
                break;
        }
    }
}

void Game_loop_pass() {
    const Params& params = game.params;
    // The last command's change (the player's half-move) is kept before the search.
    Game_changed();
    // A pondering hit: the Midgard player's last half-move, dragged or typed, is the move the
    // search predicted, and the search looked further ahead than the computer's own depth:
    // answer at once.
    if (params.game_type == 1 && Computer_to_move() && game.moves_played > 0 &&
        game.history[game.moves_played - 1].move == loop.last_move &&
        ai.max_depth[game.player] + 1 < ai.depth_reached && game.game_over == 0) {
        control.use_reply = 1;
    }
    // The reply is taken only when the rules allow it on the board; otherwise the computer
    // searches.
    const bool take_reply = control.use_reply == 1 && Check_game_move(game.pv[1][1]) == 1;
    control.use_reply = 0;
    if (take_reply) {
        loop.last_move = game.pv[1][1];
    } else if (ai.search_done == 0 && game.game_over == 0) {
        // A close request waits until the search has taken back its trial moves.
        const Close_deferred hold;
        loop.last_move = Game_calculate();
    }
    // The computer's move is played in the same pass; a Midgard player's predicted move never.
    if (loop.last_move != no_move) {
        if (ai.paused == 0 && game.game_over == 0 && Computer_to_move() &&
            Check_game_move(loop.last_move) == 1) {
            const Close_deferred hold;
            Make_move(loop.last_move, 0, 0);
            control.pick_state = 0;
        }
        Game_changed();
    } else if (game.game_over == 0 && ai.paused == 0) {
        // The side to move has no legal move. (A paused search may not have a move yet; that
        // says nothing about the position.)
        const GameStatus status = No_legal_move_status(game.side);
        const EndingTexts t = Ending_texts(status);
        if (!Ending_says_how()) {
            OKmsg(t.box_line1, t.box_line2, t.box_colour, t.box_x, t.box_y);
        }
        Record_write(t.record_part1);
        Record_write(t.record_part2);
        game.game_over = 1;
        game_screens().show_game_finished();
        if (Ending_says_how()) {
            // Outside the classic mode: which side had no move, in the box and the pane.
            Show_ending(status, t);
        }
        Open_record(0, 0);
    }
    Game_input();
}

void Game_input() {
    const Params& params = game.params;
    if (params.game_type != 2 && control.pick_state != 1 && game.game_over == 0 &&
        ai.search_done == 0) {
        show_to_move();
    }
    int16_t code = get_game_command();
    for (;;) {
        handle_command(code);
        if (code != kCmdTakeBack || !Computer_to_move()) {
            break;
        }
        // The take-back window: about two seconds to take back more before the computer
        // answers; any other command ends it.
        const int64_t t0 = time_of_day();
        code = 0;
        while (code == 0 && time_of_day() <= t0 + kTakeBackWindowSeconds) {
            code = get_game_command();
        }
        if (code == 0) {
            break;
        }
    }
    if (control.pick_state != 1 && code != kCmdTakeBack && game.game_over == 0 &&
        ai.search_done == 0) {
        show_to_move();
    }
}

void Board_press() {
    if (game.params.game_type == 0) {
        return;
    }
    control.entered_move.to_row = -1;
    control.entered_move.to_col = -1;
    board_click();
    play_entered_move();
}

void Board_target_press() {
    if (control.pick_state != 1) {
        return;
    }
    board_click();
    play_entered_move();
}

}  // namespace rw
