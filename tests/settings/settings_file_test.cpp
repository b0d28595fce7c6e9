// The settings file: its text, what is accepted and refused, and the file
// beside the store that is read, left alone when damaged, and replaced whole.
#include "settings/settings_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "host/host_store.h"
#include "testing/faulty_store_files.h"
#include "tests/store/temp_folder.h"

namespace zez {
namespace {

using testing::ReadBytes;
using testing::TempFolder;
using testing::WriteBytes;

host::PosixStoreFiles hostFiles;

constexpr ProgramSettings kOn{.listenAtStart = true};
constexpr ProgramSettings kOff{.listenAtStart = false};

TEST(SettingsText, WritesAVersionedUtf8TextThatReadsBack) {
  for (const ProgramSettings& settings : {kOn, kOff}) {
    const std::string text = settingsfile::Encode(settings);
    EXPECT_NE(text.find("\r\nversion=1\r\n"), std::string::npos) << text;
    EXPECT_TRUE(
        text.ends_with(settings.listenAtStart ? "listen_at_start=1\r\n" : "listen_at_start=0\r\n"));
    EXPECT_EQ(settingsfile::Decode(text), settings);
  }
}

TEST(SettingsText, AcceptsWhatAnEditorMakesOfIt) {
  struct Case {
    const char* what;
    std::string text;
    ProgramSettings want;
  } cases[] = {
      {"LF only", "version=1\nlisten_at_start=1\n", kOn},
      {"no final line break", "version=1\r\nlisten_at_start=1", kOn},
      {"byte-order mark", "\xEF\xBB\xBFversion=1\r\nlisten_at_start=1\r\n", kOn},
      {"comments, blank lines, spaces",
       "# 设置\r\n\r\n ; 说明\r\n version = 1 \r\n\tlisten_at_start =1\r\n", kOn},
      {"a key left out keeps its default", "version=1\r\n", kOff},
  };
  for (const Case& c : cases) EXPECT_EQ(settingsfile::Decode(c.text), c.want) << c.what;
}

TEST(SettingsText, RefusesAnythingElseAsAWhole) {
  struct Case {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"comments only", "; 设置\r\n"},
      {"no version", "listen_at_start=1\r\n"},
      {"version after a key", "listen_at_start=1\r\nversion=1\r\n"},
      {"another version", "version=2\r\nlisten_at_start=1\r\n"},
      {"unknown key", "version=1\r\nlisten_at_start=1\r\nvolume=5\r\n"},
      {"key given twice", "version=1\r\nlisten_at_start=1\r\nlisten_at_start=0\r\n"},
      {"value not 0 or 1", "version=1\r\nlisten_at_start=yes\r\n"},
      {"empty value", "version=1\r\nlisten_at_start=\r\n"},
      {"line without =", "version=1\r\nlisten_at_start\r\n"},
      {"binary", std::string("version=1\r\n\0\x01\x02", 14)},
      {"too large", "version=1\r\n" + std::string(settingsfile::kMaxSize, '#')},
  };
  for (const Case& c : cases) EXPECT_EQ(settingsfile::Decode(c.text), std::nullopt) << c.what;
}

class SettingsFileTest : public ::testing::Test {
 protected:
  TempFolder folder;
  std::string path = folder.File("settings.ini");
};

TEST_F(SettingsFileTest, SavedSettingsLoadBackAndNoFileMeansNothingSavedYet) {
  FileSettingsStore store(path, hostFiles);
  const SettingsLoad none = store.LoadSettings();
  EXPECT_EQ(none.source, SettingsSource::NotSaved);
  EXPECT_EQ(none.settings, ProgramSettings{});
  EXPECT_FALSE(std::filesystem::exists(path)) << "reading writes nothing";

  for (const ProgramSettings& settings : {kOn, kOff}) {
    ASSERT_TRUE(store.SaveSettings(settings));
    EXPECT_EQ(ReadBytes(path), settingsfile::Encode(settings));
    const SettingsLoad load = FileSettingsStore(path, hostFiles).LoadSettings();
    EXPECT_EQ(load.source, SettingsSource::Read);
    EXPECT_EQ(load.settings, settings);
  }
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));
}

TEST_F(SettingsFileTest, ADamagedFileGivesDefaultsAndStaysAsItIsUntilTheNextSave) {
  const std::string damaged = "version=1\r\nlisten_at_start=1\r\nlisten_at";
  WriteBytes(path, damaged);
  FileSettingsStore store(path, hostFiles);
  const SettingsLoad load = store.LoadSettings();
  EXPECT_EQ(load.source, SettingsSource::Damaged);
  EXPECT_EQ(load.settings, ProgramSettings{});
  EXPECT_EQ(ReadBytes(path), damaged);

  ASSERT_TRUE(store.SaveSettings(kOn));
  EXPECT_EQ(store.LoadSettings().source, SettingsSource::Read);
}

// A file far larger than settings can be is damaged, found so by its size
// alone: it is never read into memory (sparse here, nothing on disk).
TEST_F(SettingsFileTest, AnOversizedFileIsDamagedWithoutBeingRead) {
  WriteBytes(path, "version=1\r\n");
  std::filesystem::resize_file(path, uint64_t{1200} << 20);
  fake::FaultyStoreFiles files;
  EXPECT_EQ(FileSettingsStore(path, files).LoadSettings().source, SettingsSource::Damaged);
  EXPECT_EQ(files.lastReadLimit, settingsfile::kMaxSize);
  EXPECT_EQ(std::filesystem::file_size(path), uint64_t{1200} << 20);
}

TEST_F(SettingsFileTest, AFileThatIsThereButCannotBeReadIsNotTakenForMissing) {
  std::filesystem::create_directory(path);  // reading a folder fails
  const SettingsLoad load = FileSettingsStore(path, hostFiles).LoadSettings();
  EXPECT_EQ(load.source, SettingsSource::Unreadable);
  EXPECT_EQ(load.settings, ProgramSettings{});
}

TEST_F(SettingsFileTest, ASaveThatFailsSaysSoAndLeavesTheOldFile) {
  ASSERT_TRUE(FileSettingsStore(path, hostFiles).SaveSettings(kOff));
  fake::FaultyStoreFiles refusing;
  refusing.moveFails = true;
  EXPECT_FALSE(FileSettingsStore(path, refusing).SaveSettings(kOn));
  EXPECT_EQ(ReadBytes(path), settingsfile::Encode(kOff));
  EXPECT_FALSE(std::filesystem::exists(path + ".tmp"));

  // Under a folder that is not there at all, nothing can be made.
  EXPECT_FALSE(FileSettingsStore(folder.File("no-such-folder/data/settings.ini"), hostFiles)
                   .SaveSettings(kOn));
}

// A data folder that was deleted is made again by the save, as the store's
// first command makes it; the settings read back.
TEST_F(SettingsFileTest, ASaveMakesTheDataFolderIfItWent) {
  const std::string missing = folder.File("data/settings.ini");
  ASSERT_FALSE(std::filesystem::exists(folder.File("data")));
  FileSettingsStore store(missing, hostFiles);
  EXPECT_EQ(store.LoadSettings().source, SettingsSource::NotSaved);
  ASSERT_TRUE(store.SaveSettings(kOn));
  const SettingsLoad load = store.LoadSettings();
  EXPECT_EQ(load.source, SettingsSource::Read);
  EXPECT_EQ(load.settings, kOn);
}

}  // namespace
}  // namespace zez
