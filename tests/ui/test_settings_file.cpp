// Where chess.ini lives: %APPDATA%\Chess, made when missing; an old chess.ini
// beside the program carried over once; a write that fails told once.
#include "dialog_driver.h"
#include "engine/search/strength.h"
#include "ui/resource.h"
#include "ui/settings_file.h"

namespace {

std::string ProgramFolder() {
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, sizeof path);
    std::string folder = path;
    return folder.substr(0, folder.find_last_of('\\'));
}

// Each test's own %APPDATA%, given back at the end, and no chess.ini beside
// the program but the one a test writes.
class SettingsFileTest : public DialogTest {
  protected:
    bool OpenWindowAtStart() override { return false; }
    void SetUp() override {
        DialogTest::SetUp();
        char kept[MAX_PATH] = "";
        GetEnvironmentVariableA("APPDATA", kept, sizeof kept);
        keptAppData = kept;
        roaming = folder + "\\Roaming";
        CreateDirectoryA(roaming.c_str(), nullptr);
        SetEnvironmentVariableA("APPDATA", roaming.c_str());
    }
    void TearDown() override {
        CloseWindow();
        DeleteFileA(oldIni.c_str());
        DeleteFileA(IniPath().c_str());
        SetEnvironmentVariableA("APPDATA", keptAppData.c_str());
        SetStrengthRating(FULL_STRENGTH);
        DialogTest::TearDown();
    }

    std::string keptAppData, roaming;
    const std::string oldIni = ProgramFolder() + "\\chess.ini";
};

}  // namespace

TEST_F(SettingsFileTest, TheSettingsAreKeptInTheUsersAppDataFolder) {
    OpenWindow();
    CloseWindow();
    const std::string ini = roaming + "\\Chess\\chess.ini";
    EXPECT_EQ(IniPath(), ini);
    EXPECT_NE(ReadIniText().find("[Play]\r\n"), std::string::npos) << ReadIniText();
    EXPECT_NE(ReadIniText().find("Level=Full\r\n"), std::string::npos) << ReadIniText();
    EXPECT_FALSE(FileExists(oldIni));
    EXPECT_FALSE(FileExists(folder + "\\chess.ini"));
}

// The old file's values come over the first time; after that the old file
// is no longer read.
TEST_F(SettingsFileTest, AnOldFileBesideTheProgramIsCarriedOverOnce) {
    WriteWholeFile(oldIni, "[Play]\r\nLevel=1200\r\n[Chess]\r\nBackGround=00FF0000\r\n");
    OpenWindow();
    EXPECT_EQ(WindowText(window, IDC_STATUS_LEVEL), "Level: 1200");
    CloseWindow();
    EXPECT_NE(ReadIniText().find("Level=1200\r\n"), std::string::npos) << ReadIniText();
    EXPECT_NE(ReadIniText().find("BackGround=00FF0000\r\n"), std::string::npos) << ReadIniText();

    WriteWholeFile(oldIni, "[Play]\r\nLevel=800\r\n");
    OpenWindow();
    EXPECT_EQ(WindowText(window, IDC_STATUS_LEVEL), "Level: 1200");
}

// %APPDATA% names a file, so that the folder cannot be made: the first write
// shows the box, the next ones do not.
TEST_F(SettingsFileTest, ASettingThatCannotBeWrittenIsToldOnce) {
    WriteWholeFile(roaming + "\\Chess", "a file where the folder would be");
    OpenWindow();
    std::string box;
    QueueAnswer([&](HWND shown) {
        box = MessageBoxText(shown);
        PressButton(shown, IDOK);
    });
    WriteSetting("Play", "Level", "1200");
    WriteSetting("Play", "Level", "1400");
    EXPECT_EQ(box, "The settings cannot be saved in " + roaming + "\\Chess\\chess.ini.");
    DeleteFileA((roaming + "\\Chess").c_str());
}
