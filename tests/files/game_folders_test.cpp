// The folders of the data files and of what the program writes: the choice at start-up, the
// data files read from an rsys/ elsewhere, and every file the program keeps (the record,
// temporary names, typed names, the names the file dialog proposes) in the player's data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/messages.h"
#include "files/coded_file.h"
#include "files/file_ops.h"
#include "files/game_folders.h"
#include "files/record.h"
#include "message_fixture.h"
#include "work_dir_fixture.h"

namespace rw {
namespace {

namespace fs = std::filesystem;

// Each test works in a fresh folder without rsys/ and gives the folders back as they were.
class GameFoldersTest : public ::testing::Test {
  protected:
    GameFoldersTest() {
        fs::remove(fs::path("rsys"));  // the build's rsys/ linked in by the work folder
    }
    ~GameFoldersTest() override { game_folders = saved_; }
    std::string at(const std::string& relative) const { return (dir_.path() / relative).string(); }
    void make(const std::string& relative) const { fs::create_directories(at(relative)); }

    test::ScopedWorkDir dir_;
    GameFolders saved_ = game_folders;
};

// A layout of folders under the work folder, the current folder among them, and what start-up
// chooses there.
struct ChoiceCase {
    const char* name;
    std::vector<const char*> folders;  // made under the work folder
    const char* current;               // the current folder, under the work folder
    bool player_folder;                // the system names a player's data folder
    bool found;
    const char* rsys;  // relative to the work folder; "rsys" is the current folder's as it is
    const char* data;  // relative to the work folder; "data" is the current folder's
};

void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

// The places looked at: beside the executable (bin/rsys), the installed data folder
// (share/games/runeward/rsys), the player's data folder (player/runeward, not made).
const ChoiceCase kChoices[] = {
    {"CheckoutReadsAndWritesInTheCurrentFolder",
     {"here/rsys", "bin/rsys", "share/games/runeward/rsys"},
     "here",
     true,
     true,
     "rsys",
     "data"},
    {"BesideTheExecutableWritesIntoThePlayersFolder",
     {"here", "bin/rsys", "share/games/runeward/rsys"},
     "here",
     true,
     true,
     "bin/rsys",
     "player/runeward"},
    {"InstalledWritesIntoThePlayersFolder",
     {"here", "share/games/runeward/rsys"},
     "here",
     true,
     true,
     "share/games/runeward/rsys",
     "player/runeward"},
    {"StartedInTheInstalledFolderNeverWritesThere",
     {"share/games/runeward/rsys"},
     "share/games/runeward",
     true,
     true,
     "rsys",
     "player/runeward"},
    {"NoDataFilesAnywhere", {"here"}, "here", true, false, "rsys", "player/runeward"},
    {"NoPlayersFolderWritesIntoTheCurrentFolder",
     {"here", "share/games/runeward/rsys"},
     "here",
     false,
     true,
     "share/games/runeward/rsys",
     "data"},
};

class FolderChoiceTest : public GameFoldersTest,
                         public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(FolderChoiceTest, ChoosesTheFirstDataFolderAndTheFolderToWriteInto) {
    const ChoiceCase& c = GetParam();
    for (const char* folder : c.folders) {
        make(folder);
    }
    FolderPlaces places;
    places.rsys_places = {at("bin/rsys"), at("share/games/runeward/rsys")};
    places.installed_places = {at("share/games/runeward/rsys")};
    places.player_data = c.player_folder ? at("player/runeward") : "";
    fs::current_path(at(c.current));

    GameFolders chosen;
    EXPECT_EQ(Choose_game_folders(places, &chosen), c.found);
    const auto expect_path = [this](const std::string& got, const std::string& want) {
        if (want == "rsys" || want == "data") {
            EXPECT_EQ(got, want);  // relative, as a checkout has always had them
        } else {
            EXPECT_EQ(got, at(want));
        }
    };
    expect_path(chosen.rsys, c.rsys);
    expect_path(chosen.data, c.data);
    // Nothing is made by the choice: the player's data folder is made on first use.
    EXPECT_FALSE(fs::exists(at("player")));
}

INSTANTIATE_TEST_SUITE_P(Layouts, FolderChoiceTest, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameFoldersTest, DataFilesAreReadFromTheRsysFolderInUse) {
    make("installed/rsys");
    test::Write_file(at("installed/rsys/page.cod"), "+,-");  // coded "ABC"
    // In a checkout rsys/ is the current folder's, and names are used as they are.
    EXPECT_EQ(Rsys_path("rsys/page.cod"), "rsys/page.cod");
    std::string text;
    EXPECT_FALSE(Read_coded_file("rsys/page.cod", &text));

    game_folders.rsys = at("installed/rsys");
    EXPECT_EQ(Rsys_path("rsys/page.cod"), at("installed/rsys/page.cod"));
    ASSERT_TRUE(Read_coded_file("rsys/page.cod", &text));
    EXPECT_EQ(text, "\x01\x02\x03");
    // Only the program's own names of data files move; every other path stays as it is.
    for (const char* path : {"data/rsys/page.cod", "/tmp/rsys/page.cod", "rsysx/page.cod",
                             "page.cod", "./rsys/page.cod"}) {
        EXPECT_EQ(Rsys_path(path), path);
    }
}

TEST_F(GameFoldersTest, EverythingTheProgramKeepsGoesIntoThePlayersFolder) {
    test::RecordingBoxes boxes;
    set_message_boxes(&boxes);
    game_folders.data = at("home/.local/share/runeward");  // none of it there yet

    // The record makes the folder with its parents when it is first opened.
    ASSERT_EQ(Open_record(1, 1), 1);
    Record_write("header\n");
    Close_record();
    EXPECT_EQ(Record_path(), at("home/.local/share/runeward/runeward.txt"));
    EXPECT_EQ(test::Read_file(Record_path()), "header\n");
    // Temporary names, and names the player types without a folder.
    std::string temp;
    ASSERT_TRUE(Try_make_temp_name(&temp));
    EXPECT_EQ(fs::path(temp).parent_path(), at("home/.local/share/runeward"));
    Delete_file(temp, 0);
    EXPECT_EQ(Data_path("siege1.rwg"), at("home/.local/share/runeward/siege1.rwg"));
    // Nothing went into the current folder.
    EXPECT_FALSE(fs::exists("data"));

    // A message about the record names the folder really used.
    Fail_file_operation(1);  // the record's open
    EXPECT_EQ(Open_record(0, 0), 0);
    Fail_file_operation(0);
    EXPECT_EQ(boxes.messages, std::vector<std::string>{"ERROR Can't reopen file: " + Record_path() +
                                                       "|" + Record_path() + "|7|-1,-1"});
    Close_record();
    set_message_boxes(nullptr);
}

TEST_F(GameFoldersTest, AFolderThatCannotBeMadeIsAFailureNamingIt) {
    test::Write_file(at("home"), "a file where the folder would be");
    game_folders.data = at("home/.local/share/runeward");
    EXPECT_FALSE(Try_make_data_dir());
    std::string temp;
    EXPECT_FALSE(Try_make_temp_name(&temp));
    EXPECT_DEATH(make_data_dir(),
                 "Unable to create the folder " + at("home/.local/share/runeward"));
}

// The dialog proposes the whole path in the player's folder where it fits, unless its caller
// asks for the name alone (the default mode's box, after which a box says the folder).
TEST_F(GameFoldersTest, TheDialogProposesTheWholePathInThePlayersFolderWhereItFits) {
    // A checkout proposes the bare name, which goes into data/.
    EXPECT_EQ(Proposed_file_name("runeward.rwg", kFileNameSize - 1, false), "runeward.rwg");
    game_folders.data = "/home/player/.local/share/runeward";
    EXPECT_EQ(Proposed_file_name("runeward.rwg", kFileNameSize - 1, false),
              "/home/player/.local/share/runeward/runeward.rwg");
    EXPECT_EQ(Proposed_file_name("runeward.rwg", kFileNameSize - 1, true), "runeward.rwg");
    // Where the whole path would not fit the dialog, the bare name (it goes there all the same).
    game_folders.data = "/home/" + std::string(70, 'p') + "/.local/share/runeward";
    EXPECT_EQ(Proposed_file_name("runeward.rwg", kFileNameSize - 1, false), "runeward.rwg");
}

// The folder a message names after a save or a print.
struct ShownFolderCase {
    const char* name;
    const char* path;
    const char* home;
    size_t room;
    const char* shown;
};

class ShownFolder : public ::testing::TestWithParam<ShownFolderCase> {};

TEST_P(ShownFolder, HomeAsTildeAndALongFolderByItsEnd) {
    const ShownFolderCase& c = GetParam();
    EXPECT_EQ(Shown_folder(c.path, c.home, c.room), c.shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShownFolder,
    ::testing::Values(
        ShownFolderCase{"Checkout", "data/game1.rwg", "/home/u", 60, "data"},
        ShownFolderCase{"PlayersFolder", "/home/u/.local/share/runeward/game1.rwg", "/home/u", 60,
                        "~/.local/share/runeward"},
        ShownFolderCase{"HomeItself", "/home/u/game1.rwg", "/home/u", 60, "~"},
        ShownFolderCase{"AnotherHomeThatBeginsAlike", "/home/user2/g.rwg", "/home/u", 60,
                        "/home/user2"},
        ShownFolderCase{"NoHome", "/srv/games/g.rwg", nullptr, 60, "/srv/games"},
        ShownFolderCase{"RootHomeIsNotShortened", "/srv/g.rwg", "/", 60, "/srv"},
        ShownFolderCase{"BareName", "g.rwg", "/home/u", 60, "."},
        ShownFolderCase{"LongFolderByItsEnd", "/mnt/a/very/long/folder/of/games/g.rwg", nullptr, 20,
                        ".../folder/of/games"},
        ShownFolderCase{"FitsExactly", "/mnt/abcdefgh/g.rwg", nullptr, 13, "/mnt/abcdefgh"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rw
