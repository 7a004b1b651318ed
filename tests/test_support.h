// A program on a scripted console in a fresh temporary directory, with the
// built-in gas table loaded, for tests that drive whole screens.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "shell/program.h"
#include "ui/key.h"
#include "ui/scripted_console.h"

namespace korva::testing {

inline std::string make_temp_dir() {
  std::string templ = (std::filesystem::temp_directory_path() / "korva-test-XXXXXX").string();
  if (!mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
  return templ;
}

struct TempDir {
  std::string path = make_temp_dir();
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

struct TestProgram {
  TempDir dir;
  ScriptedConsole console;
  Program p{console, dir.path};

  // The help file is looked for in the temporary directory only.
  explicit TestProgram(bool colour = true) : console(colour) {
    p.gases = builtin_gas_table();
    p.help.installed_dir.clear();
  }

  // Text of a screen row (NUL shown as blank).
  std::string row(int r, int col = 1, int n = 80) const { return p.ui.text_at(r, col, n); }
  int attr(int r, int c) const { return p.ui.cell(r, c).attr; }
  std::string file(const std::string& name) const { return dir.path + "/" + name; }
};

inline std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline constexpr Key kEnterKey = Key::enter;
inline constexpr Key kEscKey = Key::esc;
inline constexpr Key kBackspaceKey = Key::backspace;
inline Key up() { return Key::up; }
inline Key down() { return Key::down; }
inline Key fkey(int n) { return Key::function(n); }

}  // namespace korva::testing
