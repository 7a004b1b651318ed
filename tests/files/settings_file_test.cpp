#include "files/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "../test_support.h"

namespace korva {
namespace {

using namespace korva::testing;

TEST(SettingsFile, TextsThatAreAndAreNotSettings) {
  const struct {
    const char* text;
    bool ok;
    UnitSystem units;
    const char* fault;
  } cases[] = {
      {"units=SI\n", true, UnitSystem::si, ""},
      {"units=US\n", true, UnitSystem::us, ""},
      {"  units = si \r\n", true, UnitSystem::si, ""},  // blanks, lower case, CR LF
      {"units=SI", true, UnitSystem::si, ""},           // no line end
      {"", true, UnitSystem::us, ""},
      {"\n\ncolour=blue\nunits=SI\n", true, UnitSystem::si, ""},  // a name of a later release
      {"units=metric\n", false, UnitSystem::us, "line 1: units must be US or SI"},
      {"\nSI\n", false, UnitSystem::us, "line 2 is not name=value"},
      {"\x01\x02\xff", false, UnitSystem::us, "line 1 is not name=value"},
  };
  for (const auto& c : cases) {
    std::string fault;
    const auto s = parse_settings(c.text, fault);
    ASSERT_EQ(s.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(s->units, c.units) << c.text;
    } else {
      EXPECT_EQ(fault, c.fault) << c.text;
    }
  }
  for (UnitSystem u : {UnitSystem::us, UnitSystem::si}) {
    std::string fault;
    EXPECT_EQ(parse_settings(settings_text({u}), fault)->units, u);
  }
}

// A missing file is the defaults without a word; one that cannot be read or
// is damaged is the defaults with the reason; a written one reads back.
TEST(SettingsFile, ReadWriteAndWhatIsNotUsed) {
  TempDir dir;
  const std::string path = dir.path + "/" + kSettingsFileName;
  std::string note = "left over";
  EXPECT_EQ(read_settings(path, note).units, UnitSystem::us);
  EXPECT_EQ(note, "");

  write_settings(path, {UnitSystem::si});
  EXPECT_EQ(read_file(path), "units=SI\n");
  EXPECT_EQ(read_settings(path, note).units, UnitSystem::si);
  EXPECT_EQ(note, "");

  write_file(path, "units=imperial\n");
  EXPECT_EQ(read_settings(path, note).units, UnitSystem::us);
  EXPECT_EQ(note, "KORVA.CFG: line 1: units must be US or SI");

  write_file(path, std::string(5000, 'x'));
  EXPECT_EQ(read_settings(path, note).units, UnitSystem::us);
  EXPECT_NE(note.find("KORVA.CFG"), std::string::npos) << note;

  std::filesystem::remove(path);
  std::filesystem::create_directory(path);
  EXPECT_EQ(read_settings(path, note).units, UnitSystem::us);
  EXPECT_NE(note, "");
  // Nor can it be written over a directory; the directory stays.
  EXPECT_THROW(write_settings(path, {UnitSystem::si}), ProgramError);
  EXPECT_TRUE(std::filesystem::is_directory(path));
}

}  // namespace
}  // namespace korva
