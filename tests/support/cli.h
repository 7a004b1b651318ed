// The command line run in the test's process, on cases written into a
// scratch directory.
#pragma once
#include <sys/wait.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../test_support.h"
#include "files/case_file.h"
#include "shell/command_line.h"

namespace korva::testing {

struct CliRun {
  int status;
  std::string out, err;
};

inline CliRun korva_cli(const std::vector<std::string>& args, const std::string& dir) {
  std::ostringstream out, err;
  const int status = run_command_line(args, out, err, dir);
  return {status, out.str(), err.str()};
}

// A shell command's exit status and its standard output.
inline CliRun shell_output(const std::string& command) {
  FILE* p = popen(command.c_str(), "r");
  std::string out;
  char buf[4096];
  for (std::size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  const int status = pclose(p);
  return {WEXITSTATUS(status), out, ""};
}

inline std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// A scratch directory of cases, stored with the built-in gas table.
struct Files {
  TempDir dir;
  std::string put(const std::string& name, const CaseRecord& c) {
    write_case_file(dir.path + "/" + name, stored_case(c, CaseResults{}, builtin_gas_table()));
    return name;
  }
  std::string put_text(const std::string& name, const std::string& text) {
    write_file(dir.path + "/" + name, text);
    return name;
  }
  CliRun run(const std::vector<std::string>& args) { return korva_cli(args, dir.path); }
};

}  // namespace korva::testing
