// The file-name dialog: where a typed name goes, the 8.3 check, creating, finding and
// overwriting files, and cancelling.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"
#include "core/messages.h"
#include "core/play_mode.h"
#include "files/coded_file.h"
#include "files/game_folders.h"
#include "game/print_game.h"
#include "game/saved_game.h"
#include "game_fixture.h"
#include "platform/keys.h"
#include "screens/message_boxes.h"
#include "toolkit/screen_probe.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;
namespace hl = headless;

// ---- Where a typed name goes ----

struct PathCase {
    const char* name;
    const char* typed;
    const char* path;
};

class FileNamePath : public ::testing::TestWithParam<PathCase> {};

TEST_P(FileNamePath, DataFolderUnlessAbsoluteOrWithADrive) {
    EXPECT_EQ(file_name_path(GetParam().typed), GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileNamePath,
    ::testing::Values(
        PathCase{"Plain", "game", "data/game"},
        PathCase{"WithExtension", "runeward.rwg", "data/runeward.rwg"},
        PathCase{"Drive", "a:save.rwg", "a:save.rwg"},
        PathCase{"DriveAndFolder", "C:\\games\\save.rwg", "C:\\games\\save.rwg"},
        PathCase{"Absolute", "/tmp/save.rwg", "/tmp/save.rwg"},
        PathCase{"BackslashRoot", "\\save.rwg", "\\save.rwg"}, PathCase{"Empty", "", "data/"},
        // Long names are kept whole: the dialog refuses what does not fit, never shortens it.
        PathCase{
            "LongNameKeptWhole",
            "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaXYZ",
            "data/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaXYZ"},
        PathCase{
            "LongAbsoluteKeptWhole",
            "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaXYZ",
            "/aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaXYZ"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The 8.3 check ----

struct DosCase {
    const char* name;
    const char* path;
    int16_t fits;
};

class DosName : public test::HeadlessTest, public ::testing::WithParamInterface<DosCase> {};

// The refusal box stands over the file dialog's place, centred on it (x 209).
TEST_P(DosName, PassesOrShowsTheRefusal) {
    test::ScreenWatch watch;
    script(hl::key(Key::Enter));
    EXPECT_EQ(check_dos_name(GetParam().path), GetParam().fits);
    const bool refused =
        watch.saw_text(209 - 4 * 26, 245 + 56, "File doesn't match DOS 8.3", 14) &&
        watch.saw_text(209 - 4 * 29, 245 + 70, "naming convention. Try again.", 14);
    EXPECT_EQ(refused, GetParam().fits == 0);
    // A passing name shows nothing and leaves the key alone.
    EXPECT_EQ(ReadKey(), GetParam().fits != 0 ? static_cast<int16_t>(bios_code(Key::Enter)) : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DosName,
    ::testing::Values(
        DosCase{"ShortExtension", "data/game.rw", 1}, DosCase{"OneLetter", "data/g", 1},
        DosCase{"EightThree", "data/runeward.rwg", 1},
        DosCase{"EightNoExtension", "data/abcdefgh", 1}, DosCase{"DotOnly", "data/game.", 1},
        DosCase{"NameTooLong", "data/toolongname.rwg", 0},
        DosCase{"NineNoExtension", "data/abcdefghi", 0},
        DosCase{"ExtensionTooLong", "data/game.text", 0}, DosCase{"NoName", "data/.rwg", 0},
        DosCase{"Empty", "data/", 0}, DosCase{"DriveName", "a:save.rwg", 1},
        DosCase{"DotInAFolderOnly", "/tmp/my.folder/game", 1},
        DosCase{"BackslashFolders", "c:\\long.dir\\prntgame.txt", 1},
        DosCase{"LongNameAfterBackslash", "c:\\x\\printedgame.txt", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- The dialog ----

// The dialog stands at (85, 245), 248 wide and 160 high: its field text at (100, 333). The
// boxes it opens stand over it, centred on it (x 209) and at least as wide.
constexpr int kDialogCentre = 85 + 248 / 2;

class FileDialog : public test::HeadlessTest {
  protected:
    static void type_name_steps(const std::string& name) {
        script(hl::text(name));
        script(hl::key(Key::Enter));
    }
    void type_name(const std::string& name) { type_name_steps(name); }
    static void write_file(const fs::path& path, const std::string& contents) {
        std::ofstream(path, std::ios::binary) << contents;
    }
    static std::string read_file(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    // The first line of a box over the dialog.
    const test::Pixels* box_shown(const std::string& line1) const {
        return watch->shot_with_text(kDialogCentre - 4 * static_cast<int>(line1.size()), 245 + 56,
                                     line1, 14);
    }
    bool saw_box_line(const std::string& line1) const { return box_shown(line1) != nullptr; }

    void SetUp() override {
        test::HeadlessTest::SetUp();
        watch = std::make_unique<test::ScreenWatch>();
    }
    void TearDown() override {
        watch.reset();
        test::HeadlessTest::TearDown();
    }

    test::ScopedWorkDir dir;
    char buffer[kFileNameSize] = "";
    std::unique_ptr<test::ScreenWatch> watch;
};

TEST_F(FileDialog, NewNameForWritingCreatesTheFileInData) {
    test::fill_pattern();
    const test::Pixels before = screen.pixels;
    type_name("game");
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultOk);
    EXPECT_STREQ(buffer, "data/game");
    ASSERT_TRUE(fs::exists("data/game"));
    EXPECT_EQ(fs::file_size("data/game"), 0u);
    EXPECT_TRUE(watch->saw_text(85 + 124 - 4 * 14, 245 + 27, "SAVE FILE NAME", 14));
    EXPECT_TRUE(watch->saw_text(85 + 124 - 4 * 26, 245 + 56, "Type file name (using DOS ", 14));
    EXPECT_EQ(screen.pixels, before);
}

TEST_F(FileDialog, TheProposedNameIsShownAndCanBeTaken) {
    std::strcpy(buffer, "runeward.rwg");
    script(hl::wait(10));
    script(hl::key(Key::Enter));
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultOk);
    EXPECT_STREQ(buffer, "data/runeward.rwg");
    EXPECT_TRUE(watch->saw_text(100, 333, "runeward.rwg", 15));
}

TEST_F(FileDialog, NameWithADriveIsTakenAsTyped) {
    type_name("a:save.rwg");
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultOk);
    EXPECT_STREQ(buffer, "a:save.rwg");
    EXPECT_TRUE(fs::exists("a:save.rwg"));
    EXPECT_FALSE(fs::exists("data/a:save.rwg"));
}

TEST_F(FileDialog, AbsoluteNameIsTakenAsTyped) {
    const std::string target = (dir.path() / "far.txt").string();
    ASSERT_LT(target.size(), 79u);
    type_name(target);
    EXPECT_EQ(get_fileName(buffer, 1, "PRINT FILE NAME"), kResultOk);
    EXPECT_EQ(std::string(buffer), target);
    EXPECT_TRUE(fs::exists(target));
}

TEST_F(FileDialog, ExistingFileAsksBeforeOverwritingAndYesLeavesItAlone) {
    fs::create_directory("data");
    write_file("data/game.rwg", "saved game");
    type_name("game.rwg");
    script(hl::key(bios_code_ctrl_letter('Y')));
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultOk);
    EXPECT_STREQ(buffer, "data/game.rwg");
    EXPECT_EQ(read_file("data/game.rwg"), "saved game");
    EXPECT_TRUE(saw_box_line("That file already exists."));
}

TEST_F(FileDialog, NoToOverwritingGoesBackToTheName) {
    fs::create_directory("data");
    write_file("data/game.rwg", "saved game");
    type_name("game.rwg");
    // NO, then a different name: the typed text is still there to be edited.
    script(hl::key(bios_code_ctrl_letter('N')));
    script({hl::key(Key::Backspace), hl::key(Key::Backspace), hl::key(Key::Backspace), hl::chr('t'),
            hl::chr('x'), hl::chr('t'), hl::key(Key::Enter)});
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultOk);
    EXPECT_STREQ(buffer, "data/game.txt");
    EXPECT_TRUE(fs::exists("data/game.txt"));
    EXPECT_EQ(read_file("data/game.rwg"), "saved game");
}

TEST_F(FileDialog, NameBreaking83IsRefusedAndTypedAgain) {
    type_name("toolongname.rwg");
    script(hl::key(Key::Enter));  // dismisses the refusal
    script(hl::key(Key::Escape));
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultCancel);
    EXPECT_TRUE(saw_box_line("File doesn't match DOS 8.3"));
    EXPECT_FALSE(fs::exists("data/toolongname.rwg"));
    EXPECT_TRUE(fs::is_empty("data"));
}

// A name whose path does not fit the 79 characters the callers take is refused with a message
// and typed again, never shortened into another name: for writing and for reading, inside
// data/ and taken as typed. One that just fits is taken whole.
TEST_F(FileDialog, NameTooLongForTheFieldIsRefusedNeverCut) {
    const std::string fits = std::string(65, 'f');  // data/ + 65 + /game.rwg = 79 characters
    const std::string too_long = std::string(66, 'f');
    fs::create_directories("data/" + fits);
    fs::create_directories("data/" + too_long);
    const std::string far = (dir.path() / std::string(80, 'g')).string() + "/game.rwg";
    struct Try {
        std::string typed;
        int16_t mode;
    };
    for (const Try& t :
         {Try{too_long + "/game.rwg", 1}, Try{too_long + "/game.rwg", 0}, Try{far, 1}}) {
        SCOPED_TRACE(t.typed);
        watch.reset();  // the old watch first, so the new one is the one installed
        watch = std::make_unique<test::ScreenWatch>();
        std::strcpy(buffer, "");
        type_name(t.typed);
        script(hl::key(Key::Enter));   // dismisses the refusal
        script(hl::key(Key::Escape));  // and the dialog
        EXPECT_EQ(get_fileName(buffer, t.mode, "SAVE FILE NAME"), kResultCancel);
        EXPECT_TRUE(saw_box_line("File name too long."));
        EXPECT_TRUE(watch->saw_text(kDialogCentre - 4 * 19, 245 + 70, "Try a shorter name.", 14));
        EXPECT_TRUE(fs::is_empty("data/" + too_long));
        EXPECT_TRUE(fs::is_empty("data/" + fits));
    }
    std::strcpy(buffer, "");
    type_name(fits + "/game.rwg");
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultOk);
    EXPECT_EQ(std::string(buffer), "data/" + fits + "/game.rwg");
    EXPECT_TRUE(fs::exists("data/" + fits + "/game.rwg"));
}

TEST_F(FileDialog, FileThatCannotBeCreatedIsReported) {
    type_name("nofolder/game");
    script(hl::key(Key::Enter));
    script(hl::key(Key::Escape));
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultCancel);
    EXPECT_TRUE(saw_box_line("Can't create that file."));
}

TEST_F(FileDialog, ReadingNeedsAnExistingFile) {
    type_name("missing.rwg");
    script(hl::key(Key::Enter));
    script({hl::key(Key::Backspace), hl::key(Key::Backspace), hl::key(Key::Backspace),
            hl::key(Key::Backspace), hl::key(Key::Backspace), hl::key(Key::Backspace),
            hl::key(Key::Backspace), hl::key(Key::Backspace), hl::key(Key::Backspace),
            hl::key(Key::Backspace), hl::key(Key::Backspace)});
    type_name("there.rwg");
    fs::create_directory("data");
    write_file("data/there.rwg", "x");
    EXPECT_EQ(get_fileName(buffer, 0, "LOAD FILE NAME"), kResultOk);
    EXPECT_STREQ(buffer, "data/there.rwg");
    EXPECT_TRUE(saw_box_line("Can't find that file."));
    EXPECT_FALSE(fs::exists("data/missing.rwg"));
    EXPECT_EQ(read_file("data/there.rwg"), "x");
}

TEST_F(FileDialog, ReadingRefusesAFolder) {
    fs::create_directories("data/saves");
    type_name("saves");
    script(hl::key(Key::Enter));
    script({hl::key(Key::Backspace), hl::key(Key::Backspace), hl::key(Key::Backspace),
            hl::key(Key::Backspace), hl::key(Key::Backspace)});
    type_name("there.rwg");
    write_file("data/there.rwg", "x");
    EXPECT_EQ(get_fileName(buffer, 0, "LOAD FILE NAME"), kResultOk);
    EXPECT_STREQ(buffer, "data/there.rwg");
    EXPECT_TRUE(saw_box_line("Can't open that file."));
}

// Every box the dialog opens covers it whole: no frame of a window stands inside the dialog's
// rectangle but the dialog's own edges (a narrower or shifted box leaves slivers of the dialog
// showing beside it, each with its edge).
struct CoverCase {
    const char* name;
    const char* typed;
    int16_t mode;
    const char* line1;
    uint16_t answer;  // the key that closes the box
};

class FileDialogBox : public FileDialog, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(FileDialogBox, CoversTheDialogWhole) {
    const CoverCase& c = GetParam();
    fs::create_directories("data/saves");
    write_file("data/there.rwg", "saved game");
    type_name(c.typed);
    script(hl::key(c.answer));
    script(hl::key(Key::Escape));
    EXPECT_EQ(get_fileName(buffer, c.mode, "SAVE FILE NAME"), kResultCancel);
    const test::Pixels* shot = box_shown(c.line1);
    ASSERT_NE(shot, nullptr) << "no box centred on the dialog says " << c.line1;
    constexpr int kLight = 12;
    constexpr int kDark = 4;
    for (int x = 85 + 2; x <= 85 + 248 - 2; ++x) {
        bool light = true;
        bool dark = true;
        for (int y = 245 + 2; y <= 245 + 160 - 2; ++y) {
            light = light && test::pixel_at(*shot, x, y) == kLight;
            dark = dark && test::pixel_at(*shot, x, y) == kDark;
        }
        EXPECT_FALSE(light || dark) << "a window's edge at x " << x << " inside the dialog";
    }
    // Nothing of the dialog's entry field is left in sight.
    for (int y = 245 + 85; y <= 245 + 99; ++y) {
        for (int x = 85 + 15; x <= 85 + 248 - 15; ++x) {
            ASSERT_NE(test::pixel_at(*shot, x, y), 1) << x << " " << y;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, FileDialogBox,
    ::testing::Values(
        CoverCase{"NameBreaking83", "toolongname.rwg", 1, "File doesn't match DOS 8.3",
                  bios_code(Key::Enter)},
        CoverCase{"CannotCreate", "nofolder/game", 1, "Can't create that file.",
                  bios_code(Key::Enter)},
        CoverCase{"Overwrite", "there.rwg", 1, "That file already exists.",
                  bios_code_ctrl_letter('N')},
        CoverCase{"CannotFind", "missing.rwg", 0, "Can't find that file.", bios_code(Key::Enter)},
        CoverCase{"CannotOpen", "saves", 0, "Can't open that file.", bios_code(Key::Enter)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileDialog, CancelAtOnceLeavesTheProposedName) {
    std::strcpy(buffer, "prntgame.txt");
    script(hl::key(Key::Escape));
    EXPECT_EQ(get_fileName(buffer, 1, "PRINT FILE NAME"), kResultCancel);
    EXPECT_STREQ(buffer, "prntgame.txt");
    EXPECT_TRUE(fs::is_directory("data"));
    EXPECT_TRUE(fs::is_empty("data"));
}

// ---- The file box of the default mode ----

// The box stands at (85, 139), 296 wide and 266 high: its name field text at (100, 227) (33
// characters fit), its list from (100, 249), a row every 10 pixels with the name at x 104.
constexpr int kBoxY = 139;
constexpr int kFieldTextY = kBoxY + 88;
constexpr int kListTop = kBoxY + 110;

class FileBoxTest : public FileDialog {
  protected:
    // Files in data/ from oldest to newest, a minute apart, with what they hold.
    static void make_files(const std::vector<std::pair<std::string, std::string>>& files) {
        fs::create_directories("data");
        const auto now = fs::file_time_type::clock::now();
        for (size_t i = 0; i < files.size(); ++i) {
            const std::string path = "data/" + files[i].first;
            if (files[i].second == "folder") {
                fs::create_directory(path);
                continue;
            }
            ASSERT_TRUE(Write_coded_file(path, files[i].second));
            fs::last_write_time(path, now - std::chrono::minutes(60 - static_cast<int>(i)));
        }
    }
    static void make_usual_files() {
        make_files({{"old.rwg", "V0.1\nthe rest"},
                    {"runeward.txt", "V0.1\nthe record"},
                    {"bad.rwg", "not a game"},
                    {"toolongname.rwg", "V0.1\n"},
                    {"saves", "folder"},
                    {"new.rwg", "V0.1\nthe rest"},
                    {"settings.txt", "classic=0\n"},
                    {"notes.txt", "hello"}});
    }
    bool row_shows(int row, const std::string& name) const {
        return watch->saw_text(104, kListTop + 1 + 10 * row, name, 15);
    }
    ScopedPlayMode mode{false};
};

TEST_F(FileBoxTest, ListsWhatTheDialogCanOpenNewestFirst) {
    make_usual_files();
    // Loading: the saved games; writing: every file with a name the dialog takes. Never the
    // record, the settings, a folder or a name the dialog would refuse.
    EXPECT_EQ(Files_to_offer(0), (std::vector<std::string>{"new.rwg", "old.rwg"}));
    EXPECT_EQ(Files_to_offer(1),
              (std::vector<std::string>{"notes.txt", "new.rwg", "bad.rwg", "old.rwg"}));
    fs::remove_all("data");
    EXPECT_TRUE(Files_to_offer(0).empty());
}

TEST_F(FileBoxTest, ArrowsAndClicksChooseAFileAndTypingStillWorks) {
    make_usual_files();
    std::strcpy(buffer, "runeward.rwg");
    // Down twice: the older game; Up: the newer; Enter loads it.
    script({hl::key(Key::Down), hl::key(Key::Down), hl::key(Key::Up), hl::key(Key::Enter)});
    EXPECT_EQ(get_fileName(buffer, 0, "LOAD FILE NAME"), kResultOk);
    EXPECT_STREQ(buffer, "data/new.rwg");
    EXPECT_TRUE(row_shows(0, "new.rwg"));
    EXPECT_TRUE(row_shows(1, "old.rwg"));
    EXPECT_TRUE(watch->saw_text(100, kFieldTextY, "old.rwg", 15));
    // A click on the second row chooses it.
    std::strcpy(buffer, "runeward.rwg");
    script(test::held_click(150, kListTop + 15));
    script(hl::key(Key::Enter));
    EXPECT_EQ(get_fileName(buffer, 0, "LOAD FILE NAME"), kResultOk);
    EXPECT_STREQ(buffer, "data/old.rwg");
    // PgDn goes to the last file; a typed name replaces the choice.
    std::strcpy(buffer, "prntgame.txt");
    script({hl::key(Key::PageDown), hl::key(Key::Backspace), hl::key(Key::Backspace),
            hl::key(Key::Backspace)});
    type_name("txt");
    EXPECT_EQ(get_fileName(buffer, 1, "PRINT FILE NAME"), kResultOk);
    EXPECT_STREQ(buffer, "data/old.txt");
    EXPECT_TRUE(fs::exists("data/old.txt"));
}

TEST_F(FileBoxTest, PlainWordsAndTheEightThreeRuleStays) {
    std::strcpy(buffer, "runeward.rwg");
    for (int i = 0; i < 12; ++i) {
        script(hl::key(Key::Backspace));
    }
    type_name("toolongname.rwg");
    script(hl::key(Key::Enter));   // the refusal
    script(hl::key(Key::Escape));  // then CANCEL
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultCancel);
    EXPECT_TRUE(watch->saw_text(233 - 4 * 31, kBoxY + 56, "Type a name of up to 8 letters,", 14));
    EXPECT_TRUE(watch->saw_text(233 - 4 * 32, kBoxY + 70, "a dot and 3 more, or choose one:", 14));
    EXPECT_TRUE(watch->saw_text(104, kListTop + 1, "(no files yet)", 7));
    // The refusal covers the box's lower part, below the typed name.
    EXPECT_TRUE(watch->saw_text(233 - 4 * 27, 245 + 56, "A name has up to 8 letters,", 14));
    EXPECT_FALSE(watch->saw_text(233 - 4 * 26, 245 + 56, "File doesn't match DOS 8.3", 14));
    EXPECT_FALSE(fs::exists("data/toolongname.rwg"));
}

TEST_F(FileBoxTest, ALongFolderShowsItsEndAfterDots) {
    // The whole path the box proposes in the player's data folder can be longer than its field.
    const std::string proposed = "/home/player/.local/share/runeward/games/runeward.rwg";
    ASSERT_GT(proposed.size(), 33u);
    std::strcpy(buffer, proposed.c_str());
    script(hl::key(Key::Escape));
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultCancel);
    EXPECT_TRUE(watch->saw_text(100, kFieldTextY, "...re/runeward/games/runeward.rwg", 15));
    // The classic box shows the last characters that fit, without dots.
    ScopedPlayMode classic(true);
    std::strcpy(buffer, proposed.c_str());
    script(hl::key(Key::Escape));
    EXPECT_EQ(get_fileName(buffer, 1, "SAVE FILE NAME"), kResultCancel);
    EXPECT_TRUE(watch->saw_text(100, 333, proposed.substr(proposed.size() - 27), 15));
}

// The boxes of the screens, as the game asks them.
class ScreenBoxes : public MessageBoxes {
  public:
    void err_msg(const char* line1, const char* line2, int16_t colour, int16_t x,
                 int16_t y) override {
        errors.push_back(std::string(line1) + "|" + line2);
        rw::err_msg(line1, line2, colour, x, y);
    }
    int16_t get_fileName(char* buffer, int16_t mode, const char* title) override {
        return rw::get_fileName(buffer, mode, title);
    }
    std::vector<std::string> errors;
};

// A save or a print to a new name that fails after the dialog created the name empty (here a
// file-size limit stops the write) removes what it created: the next save does not find an
// empty file of that name to ask about, and a load does not find it to refuse.
TEST_F(FileDialog, AFailedWriteRemovesTheFileTheDialogCreated) {
    ScreenBoxes boxes;
    set_message_boxes(&boxes);
    Seed_random(9);
    test::New_test_game(9, 1);
    for (int i = 0; i < 10; ++i) {
        test::Play_random_move();
    }
    std::fflush(nullptr);
    const int result = test::Run_with_file_size_limit(64, [&boxes] {
        // The save, then the print, each to a new name.
        script({hl::key(Key::Enter)});
        int16_t status = kSaveDone;
        Save_game(0, nullptr, 0, 0, &status);
        for (size_t i = 0; i < std::strlen(kDefaultPrintName); ++i) {
            script(hl::key(Key::Backspace));
        }
        type_name_steps("printed.txt");
        script(hl::key(Key::Enter));  // the print's error box
        Print_game();
        const bool print_failed =
            !boxes.errors.empty() && boxes.errors.back() == "Can't write file to print to.|";
        return status == kSaveFailed && print_failed ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_FALSE(fs::exists("data/runeward.rwg"));
    EXPECT_FALSE(fs::exists("data/printed.txt"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator("data")) {
        left.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(left, (std::vector<std::string>{"runeward.txt"}));
    // Without the limit the same save is done, and the file the dialog made is the saved game.
    script({hl::key(Key::Enter)});
    int16_t status = kSaveFailed;
    Save_game(0, nullptr, 0, 0, &status);
    EXPECT_EQ(status, kSaveDone);
    std::string reason;
    EXPECT_NE(Read_saved_game_file("data/runeward.rwg", &reason), nullptr) << reason;
    set_message_boxes(nullptr);
    Close_record();
}

}  // namespace
}  // namespace rw
