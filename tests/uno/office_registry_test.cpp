// The registry stand-in of Word detection and the search for the office.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <unistd.h>

#include "test_office.h"
#include "wordout/uno/office_registry.h"
#include "wordout/word_detection.h"

namespace sumwick::testing {
namespace {

namespace fs = std::filesystem;

// The registry is built with a lookup that returns a fixed office path. Only Word's App Paths key
// with the value name "Path", matched without regard to case, answers with that path; any other
// key or value name answers an empty string.
TEST(OfficeRegistry, AnswersOnlyWordsAppPathsValue) {
  office::OfficeRegistry registry([] { return std::string("/usr/lib/libreoffice/program/soffice"); });
  const std::string key(kWordAppPathsKey);
  std::string lower = key;
  // Lower-cases the key byte by byte; the cast to unsigned char keeps std::tolower defined for
  // bytes above 127.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  struct Case {
    std::string key, value, expected;
  } cases[] = {
      {key, "Path", "/usr/lib/libreoffice/program/soffice"},
      {lower, "path", "/usr/lib/libreoffice/program/soffice"},  // names ignore case
      {key, "", ""},
      {key, "Paths", ""},
      {"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Excel.exe", "Path", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(registry.readLocalMachineString(c.key, c.value), c.expected) << c.key << " " << c.value;

  // When the lookup finds no office, even the right key and value name answer empty.
  office::OfficeRegistry none([] { return std::string(); });
  EXPECT_EQ(none.readLocalMachineString(key, "Path"), "");
}

TEST(OfficeRegistry, FindsTheOfficeOnPathAndResolvesIt) {
  const fs::path dir = fs::path(TestOffice::instance().tempDir()) / "path-search";
  fs::create_directories(dir / "plain");
  fs::create_directories(dir / "linked");
  fs::create_directories(dir / "office" / "program");
  // This copy has no execute permission, so the search must pass over it, and over the empty entry
  // between the two folders.
  std::ofstream(dir / "plain" / "soffice") << "not executable";
  const fs::path real = dir / "office" / "program" / "soffice";
  std::ofstream(real) << "#!/bin/sh\n";
  fs::permissions(real, fs::perms::owner_all);
  // The expected answer is the link's canonical target, not the link itself.
  fs::create_symlink(real, dir / "linked" / "soffice");

  // PATH is saved so that it can be restored before the last check, which needs the installed
  // office to be found again.
  const char* saved = std::getenv("PATH");
  const std::string savedPath = saved ? saved : "";
  ::setenv("PATH", (dir.string() + "/plain::" + dir.string() + "/linked").c_str(), 1);
  EXPECT_EQ(office::findOfficeProgram(), fs::canonical(real).string());
  ::setenv("PATH", (dir.string() + "/plain").c_str(), 1);
  EXPECT_EQ(office::findOfficeProgram(), "");
  // With no office on PATH, the default registry also answers empty for Word's key.
  EXPECT_EQ(office::OfficeRegistry().readLocalMachineString(kWordAppPathsKey, "Path"), "");
  ::setenv("PATH", savedPath.c_str(), 1);

  // the installed office passes Word detection's "ffice" test
  EXPECT_NE(office::OfficeRegistry().readLocalMachineString(kWordAppPathsKey, "Path").find("ffice"),
            std::string::npos);
}

}  // namespace
}  // namespace sumwick::testing
