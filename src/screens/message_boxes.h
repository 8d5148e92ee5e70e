// The program's message boxes, questions and the file-name dialog: each one opens its dialog,
// runs it until the user answers, closes it (the screen under it comes back) and returns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rw {

// "MESSAGE" with OK. x or y -1 centres the box, and then the panel colour is always 8.
void OKmsg(const char* line1, const char* line2, int16_t colour, int16_t x, int16_t y);
// "ERROR" with OK, centred, or at (x, y); x or y -1 centres it.
void err_msg(const char* line1, const char* line2, int16_t colour);
void err_msg(const char* line1, const char* line2, int16_t colour, int16_t x, int16_t y);
// "QUERY" with YES (2) and NO or Esc (3), at (x, y).
int16_t YesNomsg(const char* line1, const char* line2, int16_t colour, int16_t x, int16_t y);
// "Do you really want to quit?": 2 YES, 3 NO, 4 About. Esc means nothing.
int16_t quitDialog();

// The path a typed file name stands for, whole: as typed when it is absolute or names a drive
// ("X:"), otherwise inside the folder the program writes into (data/ in a checkout). The dialog
// refuses a path longer than its callers take.
std::string file_name_path(const std::string& typed);

// 1 when the name after the last '/' or '\' fits the 8.3 convention; otherwise shows the error
// box and answers 0.
int16_t check_dos_name(const char* path);

// The files the file dialog lists outside the classic mode, newest first: for writing (mode 1)
// every file of the data folder with a name the dialog takes, for reading the saved games among
// them; never the record or the settings file.
std::vector<std::string> Files_to_offer(int16_t mode);

// The file-name dialog. buffer (kFileNameSize bytes) holds the proposed name on entry and the
// accepted path on return. mode 1 is for writing: the file is created when new, and an
// existing one needs a YES to be overwritten; other modes read: the file must exist and open.
// Answers 1 (OK) or 4 (CANCEL).
int16_t get_fileName(char* buffer, int16_t mode, const char* title);
// How many file-name dialogs are open (the web page types a name into one for its player).
extern int file_dialogs_open;

// Makes the screens the ones game control talks to (game/game_screens.h): the boxes above, the
// quit question, the fatal-error report, and the search's pause for a key, a mouse button or
// the pointer over the game menu.
void Install_game_screens();

}  // namespace rw
