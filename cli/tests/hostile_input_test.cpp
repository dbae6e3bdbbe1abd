// hostile_input_test.cpp: tesmo-cli run as a program with arguments and standard input that
// are not what a user types: bytes that are not UTF-8, encoded surrogates, overlong forms,
// control characters, NUL. Whatever it is given, what it prints is valid UTF-8 without control
// characters but the line ends, and its exit status says whether the input was refused.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "utf8.h"

#ifndef TESMO_CLI_PATH
#error "TESMO_CLI_PATH must name the tesmo-cli program"
#endif

namespace {

// A status of -1 means the program never ran because a pipe could not be made. No case expects it,
// so such a run fails its test.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
};

// Reads until end of file, which arrives only once every write end of the pipe is closed, in
// parent and child alike. A read error ends the loop too, with the text so far.
std::string ReadAll(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = read(fd, buffer, sizeof buffer);
    if (got <= 0) break;
    // The explicit length keeps NUL bytes in the text, so that CleanText can reject them.
    text.append(buffer, static_cast<size_t>(got));
  }
  return text;
}

// Runs tesmo-cli with `arguments` and `input` on its standard input (small: it fits the pipe).
RunResult RunCli(const std::vector<std::string>& arguments, const std::string& input) {
  int in[2], out[2], err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return {};
  const pid_t child = fork();
  if (child == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    // After dup2 the child needs none of the six originals. A copy of in[1] left open here would
    // keep its own standard input from ever ending.
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(TESMO_CLI_PATH));
    // An argument reaches the program only up to its first NUL, so the NUL case goes through
    // standard input instead.
    for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    execv(TESMO_CLI_PATH, argv.data());
    // Reached only when execv fails. _exit leaves without running the exit handlers or flushing
    // the stdio buffers copied from the test process.
    _exit(127);
  }
  // The parent drops its copies of the child's ends; with out[1] or err[1] still open, ReadAll
  // would wait forever.
  close(in[0]);
  close(out[1]);
  close(err[1]);
  if (!input.empty()) (void)!write(in[1], input.data(), input.size());
  // Closing the write end gives the child its end of input, even when nothing was written.
  close(in[1]);
  RunResult result;
  // Output is drained before waitpid: a child blocked on a full pipe would never exit.
  result.out = ReadAll(out[0]);
  result.err = ReadAll(err[0]);
  close(out[0]);
  close(err[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // A death by signal maps above 128, for example signal 11 to 139, so a crash can't pass for the
  // expected 0 or 2.
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return result;
}

bool CleanText(const std::string& text) {
  if (InvalidUtf8Offset(text) != std::string::npos) return false;
  // The bytes must be unsigned: where char is signed, 0xE3 would be negative, fall below 0x20 and
  // fail valid text. CR is rejected as well, so the CR LF case also proves that no CR is echoed.
  for (unsigned char c : text) {
    if ((c < 0x20 && c != '\n') || c == 0x7F) return false;
  }
  return true;
}

struct HostileCase {
  const char* name;
  std::vector<std::string> arguments;
  std::string input;
  // 2 when bytes are refused or a separator or braced name is not accepted; an unknown single key
  // is only reported and leaves 0.
  int status;
  const char* out;       // the whole standard output
  const char* errPart;   // a part of the standard error ("" for none expected)
};

const std::string kEmpty;

TEST(HostileInputTest, OutputIsCleanUtf8AndRefusalsSaySo) {
  const HostileCase cases[] = {
      {"separator: encoded lone surrogate", {"--decimal-separator", "\xED\xA0\x80", "1.5+1="}, kEmpty, 2, "",
       "argument 2 is not valid UTF-8 text (byte 0xED at offset 0)"},
      {"separator: overlong slash", {"--thousand-separator", "\xC0\xAF"}, kEmpty, 2, "",
       "argument 2 is not valid UTF-8"},
      {"separator: beyond one UTF-16 unit", {"--decimal-separator", "\xF0\x9F\x98\x80"}, kEmpty, 2, "",
       "takes one character"},
      {"separator: a valid ideographic full stop", {"--decimal-separator", "\xE3\x80\x82", "7/2="}, kEmpty, 0,
       "3\xE3\x80\x82" "5\n", ""},
      {"precision: surrogate bytes", {"--precision", "\xED\xB0\x80"}, kEmpty, 2, "", "argument 2 is not valid"},
      {"keys: byte FF", {"1+\xFF" "2="}, kEmpty, 2, "", "argument 1 is not valid UTF-8 text (byte 0xFF at offset 2)"},
      {"keys: cut short", {"12=", "\xE2\x82"}, kEmpty, 2, "", "argument 2 is not valid"},
      {"keys: above U+10FFFF", {"\xF4\x90\x80\x80"}, kEmpty, 2, "", "argument 1 is not valid"},
      {"keys: bad bytes in a name", {"{\xFF}"}, kEmpty, 2, "", "not valid UTF-8"},
      {"keys: an escape sequence", {"1+\x1B[2J="}, kEmpty, 0, "1.\n", "unknown key '\\x1B'"},
      {"keys: a character outside the table", {"4\xEF\xBC\x91"}, kEmpty, 0, "4.\n", "unknown key '\xEF\xBC\x91'"},
      {"stdin: a bad line is skipped whole", {}, "1+1=\n2\xC0\xAF+1=\n*3=\n", 2, "2.\n6.\n",
       "line 2 is not valid UTF-8 text (byte 0xC0 at offset 1)"},
      {"stdin: an encoded surrogate", {}, "\xED\xA0\x80\n5=\n", 2, "5.\n", "line 1 is not valid"},
      {"stdin: cut short at the end of input", {}, "7\xE2\x82", 2, "", "line 1 is not valid"},
      {"stdin: NUL ends the keys", {}, std::string("2\0+3=\n", 6), 0, "2.\n", "unknown key '\\x00'"},
      {"stdin: unknown name with a control character", {}, "{N\x07X}\n", 2, "", "{N\\x07X}"},
      {"stdin: CR LF line ends", {}, "2*3=\r\n+1=\r\n", 0, "6.\n7.\n", ""},
  };
  for (const HostileCase& c : cases) {
    const RunResult result = RunCli(c.arguments, c.input);
    EXPECT_EQ(result.status, c.status) << c.name << "\nstderr: " << result.err;
    EXPECT_EQ(result.out, c.out) << c.name;
    EXPECT_NE(result.err.find(c.errPart), std::string::npos) << c.name << "\nstderr: " << result.err;
    // Searching for an empty part succeeds in any text, so a case that expects no errors needs
    // this exact comparison.
    if (*c.errPart == '\0') {
      EXPECT_EQ(result.err, "") << c.name;
    }
    EXPECT_TRUE(CleanText(result.out)) << c.name << ": stdout " << result.out;
    EXPECT_TRUE(CleanText(result.err)) << c.name << ": stderr " << result.err;
  }
}

}  // namespace
