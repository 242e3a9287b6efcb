// Runs the tarnivo-calc program as a user would and checks what it prints and returns.
#include "core/display_text.h"
#include "core/failure_text.h"
#include "core/number_text.h"
#include "core/speech_to_exp.h"
#include "core/typed_problem.h"
#include "core/unicode.h"
#include "rigs/hostile_texts.h"
#include "table_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <signal.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The status stays -1 when the program was not run or did not end by itself, for example after a
// signal. No test expects -1, so such a run fails the comparison.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Inside single quotes the shell leaves every character alone except the quote itself. That one is
// written by closing the quotes, adding an escaped quote and opening them again: it's becomes
// 'it'\''s'. Spaces, parentheses, asterisks and control characters in the problems thus reach the
// program unchanged.
std::string quote(const std::string& arg) {
    std::string q = "'";
    for (const char c : arg) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

// A file that cannot be opened reads as an empty string.
std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs tarnivo-calc with the arguments and the text on standard input.
Outcome calc(const std::vector<std::string>& args, const std::string& input = "") {
    // mkdtemp writes the final name over the X's, so this has to be a writable array. Each call
    // gets its own folder, which keeps runs at the same time apart.
    char dir[] = "/tmp/tarnivo-calc-test-XXXXXX";
    if (!mkdtemp(dir)) {
        return {};
    }
    const std::string base(dir);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the program starts. With no input the file is empty, and a program that reads it meets the
    // end at once instead of waiting.
    std::ofstream(base + "/in") << input;
    std::string command = quote(TARNIVO_CALC);
    for (const auto& a : args) {
        command += " " + quote(a);
    }
    command += " <" + base + "/in >" + base + "/out 2>" + base + "/err";
    const int raw = std::system(command.c_str());
    // std::system returns a wait status, from which the exit code has to be taken. The members are
    // filled before the folder is removed below, since both texts come from files in it.
    Outcome run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base + "/out"), slurp(base + "/err")};
    std::system(("rm -rf " + base).c_str());
    return run;
}

// Runs tarnivo-calc with the arguments and the shell redirections given, such as "< /" or
// "> /dev/full"; standard error is kept.
Outcome calcRedirected(const std::vector<std::string>& args, const std::string& redirections) {
    char dir[] = "/tmp/tarnivo-calc-test-XXXXXX";
    if (!mkdtemp(dir)) {
        return {};
    }
    const std::string base(dir);
    std::string command = quote(TARNIVO_CALC);
    for (const auto& a : args) {
        command += " " + quote(a);
    }
    // The redirections go in without quotes because the shell has to act on them. Only the
    // arguments are quoted.
    command += " " + redirections + " 2>" + base + "/err";
    const int raw = std::system(command.c_str());
    // `out` stays empty: standard output went wherever the redirections sent it, or to the test's
    // own output.
    Outcome run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", slurp(base + "/err")};
    std::system(("rm -rf " + base).c_str());
    return run;
}

// দুই যোগ তিন, which the program reads as 2+3.
const std::string kTwoPlusThree = "\u09A6\u09C1\u0987 \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8";
const std::string kTimesThree =
    "\u09A6\u09C1\u0987 \u09B9\u09BE\u099C\u09BE\u09B0 \u09AA\u09BE\u0981\u099A\u09B6 "
    "\u0997\u09C1\u09A3 \u09A4\u09BF\u09A8";
// উত্তর গুণ দশ: the previous result times ten. Its first word takes whatever --prev or --chain
// supplies, and 0 when neither does.
const std::string kAnswerTimesTen =
    "\u0989\u09A4\u09CD\u09A4\u09B0 \u0997\u09C1\u09A3 \u09A6\u09B6";
const std::string kTwoDividedByThree = "\u09A6\u09C1\u0987 \u09AD\u09BE\u0997 \u09A4\u09BF\u09A8";

TEST(TarnivoCalc, AnswersOneProblemInBengaliOrAsciiDigits) {
    const Outcome bengali = calc({kTimesThree});
    EXPECT_EQ(bengali.status, 0);
    EXPECT_EQ(bengali.out, "\u09E8\u09EB\u09E6\u09E6\u00D7\u09E9=\u09ED\u09EB\u09E6\u09E6\n");
    const Outcome ascii = calc({"--ascii", kTwoDividedByThree});
    EXPECT_EQ(ascii.out, "2\u00F73=0.67\n");
    // a transcript may begin with a minus sign, after "--"
    EXPECT_EQ(calc({"--ascii", "--", "-\u09E9 \u09AF\u09CB\u0997 \u09EB"}).out, "-3+5=2\n");
}

// The command line as GNU tools read theirs: unquoted words make one problem, "-" starts an
// option and "--" ends them.
TEST(TarnivoCalc, ArgumentsAsTheShellSplitsThem) {
    const std::string two = "\u09A6\u09C1\u0987", plus = "\u09AF\u09CB\u0997",
                      three = "\u09A4\u09BF\u09A8";
    const struct {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string told; // in standard error
    } cases[] = {
        {{two, plus, three}, 0, "\u09E8+\u09E9=\u09EB\n", ""},
        {{"--ascii", two, plus, "--words", three}, 0, "2+3=5\n\u09AA\u09BE\u0981\u099A\n", ""},
        {{"--", "-\u09EB", plus, "\u09E8"}, 0, "-\u09EB+\u09E8=-\u09E9\n", ""},
        {{"--version"}, 0, "tarnivo-calc (Tarnivo) " TARNIVO_VERSION "\n", ""},
        {{"-V"}, 2, "", "tarnivo-calc: unknown option -V (see --help)\n"},
        {{two, plus, "-\u09EB"}, 2, "", "unknown option -\u09EB"},
        {{"-\u09E9 " + plus + " \u09EB"}, 2, "", "unknown option"},
    };
    for (const auto& c : cases) {
        const Outcome run = calc(c.args);
        EXPECT_EQ(run.status, c.status) << c.args.front();
        EXPECT_EQ(run.out, c.out) << c.args.front();
        EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
        if (c.told.empty()) {
            EXPECT_EQ(run.err, "");
        }
    }
}

TEST(TarnivoCalc, FailuresGoToStandardErrorWithANonZeroStatus) {
    const Outcome noResult = calc(
        {"--ascii", "\u09AA\u09BE\u0981\u099A \u09AD\u09BE\u0997 \u09B6\u09C2\u09A8\u09CD\u09AF"});
    EXPECT_EQ(noResult.status, 1);
    EXPECT_EQ(noResult.out, "");
    // Standard output stays empty and the failed expression is named on standard error, in the
    // form in which a result line would show it.
    EXPECT_NE(noResult.err.find("5\u00F70"), std::string::npos) << noResult.err;
    const Outcome failure = calc({"\u00BD \u09AF\u09CB\u0997 \u09E7"});
    EXPECT_EQ(failure.status, 1);
    EXPECT_EQ(failure.out, "");
    EXPECT_FALSE(failure.err.empty());
}

// Answers and messages sent to one file or one pipe stand in the order of their lines, as on a
// terminal; sent to two places, each stream has all of its own.
TEST(TarnivoCalc, AnswersAndMessagesInOnePlaceKeepTheirOrder) {
    char dir[] = "/tmp/tarnivo-calc-test-XXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string base(dir);
    std::ofstream(base + "/in") << kTwoPlusThree << "\nhello\n"
                                << kTwoDividedByThree << "\nhello\n";
    const std::string calcIn = quote(TARNIVO_CALC) + " --ascii <" + base + "/in";
    const std::string both = "2+3=5\ntarnivo-calc: line 2: not understood";
    for (const std::string& redirection :
         {" >" + base + "/both 2>&1", " 2>&1 | cat >" + base + "/both"}) {
        std::system((calcIn + redirection).c_str());
        const std::string out = slurp(base + "/both");
        EXPECT_EQ(out.rfind(both, 0), 0u) << redirection << "\n" << out;
        const auto quotient = out.find("\n2\u00F73=0.67\ntarnivo-calc: line 4: ");
        EXPECT_NE(quotient, std::string::npos) << redirection << "\n" << out;
    }
    std::system((calcIn + " >" + base + "/out 2>" + base + "/err").c_str());
    EXPECT_EQ(slurp(base + "/out"), "2+3=5\n2\u00F73=0.67\n");
    EXPECT_EQ(slurp(base + "/err").find("tarnivo-calc: line 2: "), 0u);
    std::system(("rm -rf " + base).c_str());
}

TEST(TarnivoCalc, StandardInputLineByLineAndChained) {
    // The second line ends in "\r\n": the carriage return must not become part of its last word.
    const std::string input = kTwoPlusThree + "\n" + kAnswerTimesTen + "\r\n";
    // Without --chain each line starts again from 0, so the second answer is 0×10. With it the 5
    // of the first line is carried over and gives 50.
    EXPECT_EQ(calc({"--ascii"}, input).out, "2+3=5\n0\u00D710=0\n");
    EXPECT_EQ(calc({"--ascii", "--chain"}, input).out, "2+3=5\n5\u00D710=50\n");
    // the answer recalled is the whole value, not the rounded one shown: 2/3 x 3 is 2
    const std::string twoThirds = "\u09A6\u09C1\u0987 \u09AD\u09BE\u0997 \u09A4\u09BF\u09A8";
    const std::string answerTimesThree =
        "\u0989\u09A4\u09CD\u09A4\u09B0 \u0997\u09C1\u09A3 \u09A4\u09BF\u09A8";
    EXPECT_EQ(calc({"--ascii", "--chain"}, twoThirds + "\n" + answerTimesThree + "\n").out,
              "2\u00F73=0.67\n0.6666666666666666\u00D73=2.0\n");
    // a failing line keeps the previous result and the others are still answered
    const Outcome mixed =
        calc({"--ascii", "--chain"}, kTwoPlusThree + "\n\u00BD\n" + kAnswerTimesTen + "\n");
    // One failed line among three is enough for status 1. The lines after it still start from 5,
    // the last result there was, and the message counts lines from 1.
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(mixed.out, "2+3=5\n5\u00D710=50\n");
    EXPECT_NE(mixed.err.find("line 2"), std::string::npos) << mixed.err;
}

// One line from the descriptor, waiting at most `seconds` for it; empty when none came.
std::string readLine(int fd, int seconds) {
    std::string line;
    pollfd p{fd, POLLIN, 0};
    char c = 0;
    // One byte at a time, so that nothing after the newline is taken from the pipe and the next
    // call starts at the next line. At the end of the stream poll reports the descriptor as ready
    // and read returns 0, which ends the loop with an empty string.
    while (::poll(&p, 1, seconds * 1000) == 1 && ::read(fd, &c, 1) == 1) {
        line += c;
        if (c == '\n') {
            return line;
        }
    }
    return {};
}

// Someone typing to --chain gets each answer before the next line, even through a pipe.
TEST(TarnivoCalc, ChainReadingATerminalAnswersEachLineAtOnce) {
    // A pseudo-terminal: the test holds the controlling side and writes as the typist, and the
    // child gets the other side as its standard input. That side can be opened only after grantpt
    // and unlockpt. O_NOCTTY keeps it from becoming the test's controlling terminal.
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const std::string typist = ::ptsname(terminal);
    // The answers come through a pipe, where C and C++ output is normally held back until a buffer
    // fills. An answer arrives in time only if the program flushes after each line. The test
    // closes its own copy of the writing end after the fork; otherwise it could not see the end of
    // the output.
    int answers[2];
    ASSERT_EQ(::pipe(answers), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child ties its three standard streams to the terminal, the pipe and /dev/null, then
    // becomes the program. execl returns only when it failed, and _exit then leaves without
    // running the exit handlers inherited from the test.
    if (child == 0) {
        const int in = ::open(typist.c_str(), O_RDONLY | O_NOCTTY);
        const int quiet = ::open("/dev/null", O_WRONLY);
        ::dup2(in, 0);
        ::dup2(answers[1], 1);
        ::dup2(quiet, 2);
        ::close(terminal);
        ::close(answers[0]);
        ::execl(TARNIVO_CALC, "tarnivo-calc", "--ascii", "--chain", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(answers[1]);
    // True only if the whole text was taken in a single write; a shorter write would leave the
    // program waiting for the rest of its line.
    const auto type = [&](const std::string& text) {
        return ::write(terminal, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    EXPECT_TRUE(type(kTwoPlusThree + "\n"));
    EXPECT_EQ(readLine(answers[0], 20), "2+3=5\n");
    EXPECT_TRUE(type(kAnswerTimesTen + "\n"));
    EXPECT_EQ(readLine(answers[0], 20), "5\u00D710=50\n");
    // Byte 4 is Ctrl-D. At the start of a line the terminal turns it into the end of input and
    // does not pass it on as a character.
    EXPECT_TRUE(type("\x04")); // end of input
    EXPECT_EQ(readLine(answers[0], 20), "");
    // It ends by itself; a program still there after 20 s is stopped and the test fails.
    int status = 0;
    pid_t ended = 0;
    // 2000 rounds of 10 ms make the 20 s. WNOHANG lets waitpid return 0 while the program is still
    // running, so the loop cannot hang the test.
    for (int k = 0; k < 2000 && ended == 0; ++k) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) {
            ::usleep(10000);
        }
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    // A program stopped by SIGKILL has no normal exit, so WIFEXITED is false and the test fails
    // for it too.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(answers[0]);
    ::close(terminal);
}

TEST(TarnivoCalc, PreviousResultInEveryNumberTextForm) {
    // The form of the number decides the form of the result: 42 stays whole and gives 420, while
    // 2.5 is a double and gives 25.0 with its point. 1e+16 keeps its exponent, and complex numbers
    // are accepted with or without a real part.
    const std::pair<const char*, const char*> cases[] = {
        {"42", "42\u00D710=420\n"},
        {"-7", "-7\u00D710=-70\n"},
        {"2.5", "2.5\u00D710=25.0\n"},
        {"1e+16", "1e+16\u00D710=1e+17\n"},
        {"(1+2j)", "(1+2j)\u00D710=(10+20j)\n"},
        {"2j", "2j\u00D710=20j\n"},
    };
    for (const auto& [prev, expected] : cases) {
        EXPECT_EQ(calc({"--ascii", "--prev", prev, kAnswerTimesTen}).out, expected) << prev;
    }
    // These three are read as numbers, so the options are accepted and only the calculation fails,
    // with status 1. "twelve" below is no number at all and is a usage error, status 2.
    for (const char* prev : {"inf", "-inf", "nan"}) {
        EXPECT_EQ(calc({"--prev", prev, kAnswerTimesTen}).status, 1) << prev;
    }
    const Outcome bad = calc({"--prev", "twelve", kAnswerTimesTen});
    EXPECT_EQ(bad.status, 2);
    EXPECT_NE(bad.err.find("twelve"), std::string::npos);
    EXPECT_EQ(calc({"--prev"}).status, 2);
    EXPECT_EQ(calc({"--frobnicate"}).status, 2);
}

TEST(TarnivoCalc, ExpressionsAndJson) {
    EXPECT_EQ(calc({"--expression", "--ascii"}, "2**10\n7/2\n").out, "2^10=1024\n7\u00F72=3.5\n");
    // Four lines give four objects, and the division by zero at the end still gets one. In this
    // mode a failure has the outcome "failure" and carries no expression, unlike the "no-result"
    // of a spoken problem.
    const Outcome json = calc({"--expression", "--json"}, "2**10\n7/2\n(1+2j)*2\n1/0\n");
    EXPECT_EQ(json.out, "{\"outcome\":\"result\",\"value\":\"1024\",\"kind\":\"whole\"}\n"
                        "{\"outcome\":\"result\",\"value\":\"3.5\",\"kind\":\"double\"}\n"
                        "{\"outcome\":\"result\",\"value\":\"(2+4j)\",\"kind\":\"complex\"}\n"
                        "{\"outcome\":\"failure\",\"reason\":\"division-by-zero\"}\n");
    // Three different endings in one run: a result, an expression that was built but cannot be
    // calculated (*5, broken at position 0), and words that never became an expression, whose
    // object therefore has no "exp".
    const Outcome problems = calc({"--json"}, kTwoPlusThree + "\n\u0997\u09C1\u09A3 5\n\u00BD\n");
    EXPECT_EQ(
        problems.out,
        "{\"outcome\":\"result\",\"exp\":\"2+3\",\"value\":\"5\",\"kind\":\"whole\","
        "\"skipped\":[]}\n"
        "{\"outcome\":\"no-result\",\"exp\":\"*5\",\"reason\":\"malformed\",\"position\":0,"
        "\"skipped\":[]}\n"
        "{\"outcome\":\"translation-failure\",\"reason\":\"unreadable-number\",\"skipped\":[]}"
        "\n");
    // invalid UTF-8 is answered, not refused: a word of no known letter, named in valid UTF-8
    EXPECT_EQ(calc({"--json"}, "\xff\xfe\n").out,
              "{\"outcome\":\"not-understood\",\"words\":[\"\uFFFD\uFFFD\"],\"skipped\":[]}\n");
}

TEST(TarnivoCalc, WordsFollowEachResultLineOrJoinItsJsonObject) {
    // ২৫০০×৩=৭৫০০, then সাত হাজার পাঁচশ
    const Outcome one = calc({"--words", kTimesThree});
    EXPECT_EQ(one.status, 0);
    EXPECT_EQ(one.out, "\u09E8\u09EB\u09E6\u09E6\u00D7\u09E9=\u09ED\u09EB\u09E6\u09E6\n"
                       "\u09B8\u09BE\u09A4 \u09B9\u09BE\u099C\u09BE\u09B0 "
                       "\u09AA\u09BE\u0981\u099A\u09B6\n");
    // Line by line, a line without a result gets no words, and the words of a double keep
    // its point: পাঁচ, then দুই দশমিক পাঁচ.
    const Outcome lines = calc({"--words", "--ascii", "--expression"}, "2+3\n1/0\n5/2\n");
    // The division by zero in the middle makes the status 1, although the lines around it have
    // their answers and words.
    EXPECT_EQ(lines.status, 1);
    EXPECT_EQ(lines.out, "2+3=5\n\u09AA\u09BE\u0981\u099A\n"
                         "5\u00F72=2.5\n\u09A6\u09C1\u0987 \u09A6\u09B6\u09AE\u09BF\u0995 "
                         "\u09AA\u09BE\u0981\u099A\n");
    const Outcome json = calc({"--json", "--words"}, kTwoPlusThree + "\n\u0997\u09C1\u09A3 5\n");
    // "words" stands between "kind" and "skipped", and an object without a result has no such
    // member at all.
    EXPECT_EQ(json.out, "{\"outcome\":\"result\",\"exp\":\"2+3\",\"value\":\"5\",\"kind\":"
                        "\"whole\",\"words\":\"\u09AA\u09BE\u0981\u099A\",\"skipped\":[]}\n"
                        "{\"outcome\":\"no-result\",\"exp\":\"*5\",\"reason\":\"malformed\","
                        "\"position\":0,\"skipped\":[]}\n");
}

// The words of every worked example's result read back to that result.
TEST(TarnivoCalc, PrintedWordsReadBackToTheValue) {
    std::string input;
    for (const auto& row : tarnivo::test::readTable("translator_examples.tsv")) {
        // A row with a second cell needs a previous result of its own, which one common run cannot
        // supply, and "(empty)" is the table's mark for a problem without text, not a problem to
        // send.
        if (row.cells[1].empty() && row.cells[0] != "(empty)") {
            input += row.cells[0] + "\n";
        }
    }
    // All the problems go through one run, without --chain, so each is answered with 0 as the
    // previous result and no row depends on another.
    const Outcome run = calc({"--json", "--words"}, input);
    std::istringstream lines(run.out);
    std::string line;
    int checked = 0;
    while (std::getline(lines, line)) {
        const auto answer = nlohmann::json::parse(line);
        if (answer["outcome"] != "result") {
            continue;
        }
        const auto words = answer["words"].get<std::string>();
        // The words are given back to the translator as if they had been spoken, with 0 as the
        // previous result. Plain number words have to come out as a result of their own.
        const auto back = tarnivo::SpeechToExp(words, tarnivo::Number(0));
        const auto* r = std::get_if<tarnivo::CalculationResult>(&back);
        ASSERT_NE(r, nullptr) << words;
        // Compared as number texts, so the kind counts as well as the size: 2 and 2.0 would
        // differ.
        EXPECT_EQ(tarnivo::NumberText(r->res), answer["value"].get<std::string>()) << words;
        ++checked;
    }
    // Keeps the test from passing without having checked anything, for example when the table
    // gives few rows or few results.
    EXPECT_GT(checked, 20);
}

TEST(TarnivoCalc, HelpExplainsTheOptions) {
    const Outcome help = calc({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option : {"--ascii", "--chain", "--prev", "--expression", "--typed", "--json",
                               "--words", "--version", "--"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    // Each reason's code, on a line of its own with the phrase that standard error uses.
    for (const auto& row : tarnivo::failureTexts()) {
        const std::size_t at = help.out.find("\n  " + std::string(row.code) + " ");
        ASSERT_NE(at, std::string::npos) << row.code;
        const std::string line = help.out.substr(at + 1, help.out.find('\n', at + 1) - at - 1);
        EXPECT_EQ(line.substr(line.find_first_not_of(' ', 2 + row.code.size())), row.english)
            << row.code;
    }
#ifdef TARNIVO_WITH_SPEECH
    EXPECT_NE(help.out.find("--say"), std::string::npos);
#endif
}

// --typed solves each input as the window's problem line does, with the same options as spoken
// problems; a refusal is told on standard error with status 1.
TEST(TarnivoCalc, TypedProblemsAreSolvedAsTheProblemLineSolvesThem) {
    // 2001 digits: a valid number as such, so its length is the one reason left to refuse it.
    const std::string tooLong(2001, '1');
    struct Case {
        std::vector<std::string> args;
        std::string input;
        int status;
        std::string out;
        std::string told; // on standard error; empty: nothing
    };
    // Rows that name a problem in `args` leave `input` empty; the others are read line by line. In
    // the --chain row with a refused second line the 5 of the first is kept, and the third line
    // gives 5+1=6. With --json a refusal is an object on standard output and standard error stays
    // empty.
    const Case cases[] = {
        {{"--typed", "--ascii", "(2+3)*4"}, "", 0, "(2+3)\u00D74=20\n", ""},
        {{"--typed", "\u09E8+\u09E9"}, "", 0, "\u09E8+\u09E9=\u09EB\n", ""},
        {{"--typed", "--ascii", "--prev", "4", "\u0989\u09A4\u09CD\u09A4\u09B0*2"},
         "",
         0,
         "4\u00D72=8\n",
         ""},
        {{"--typed", "--ascii", "--words", "12\u00D73"},
         "",
         0,
         "12\u00D73=36\n\u099B\u09A4\u09CD\u09B0\u09BF\u09B6\n",
         ""},
        {{"--typed", "--ascii", "--chain"},
         "2+3\n\u0989\u09A4\u09CD\u09A4\u09B0\u00D710\n",
         0,
         "2+3=5\n5\u00D710=50\n",
         ""},
        {{"--typed", "--ascii", "--json", "12\u00D73"},
         "",
         0,
         "{\"outcome\":\"result\",\"exp\":\"12*3\",\"value\":\"36\",\"kind\":\"whole\","
         "\"skipped\":[]}\n",
         ""},
        {{"--typed", tooLong}, "", 1, "", "tarnivo-calc: refused: the problem is too long"},
        {{"--typed", "--json", tooLong},
         "",
         1,
         "{\"outcome\":\"refused\",\"reason\":\"too-long\",\"skipped\":[]}\n",
         ""},
        {{"--typed", "--ascii", "--chain"},
         "2+3\n(\u09A6\u09C1\u0987+\u09A4\u09BF\u09A8)*\u099A\u09BE\u09B0\n"
         "\u0989\u09A4\u09CD\u09A4\u09B0+1\n",
         1,
         "2+3=5\n5+1=6\n",
         "tarnivo-calc: line 2: refused: parentheses work only in a sum written with digits"},
        {{"--typed", "--json"},
         "(\u09A6\u09C1\u0987+\u09A4\u09BF\u09A8)*\u099A\u09BE\u09B0\n",
         1,
         "{\"outcome\":\"refused\",\"reason\":\"words-in-parentheses\",\"skipped\":[]}\n",
         ""},
        {{"--typed", "--expression", "2+3"}, "", 2, "", "--typed or --expression"},
    };
    for (const auto& c : cases) {
        const Outcome run = calc(c.args, c.input);
        // The problem of 2001 digits would fill the failure message, so names are cut at 40 bytes.
        const std::string name = c.args.back().substr(0, 40);
        EXPECT_EQ(run.status, c.status) << name;
        EXPECT_EQ(run.out, c.out) << name;
        // An empty `told` demands silence. It needs a comparison of its own, because searching for
        // an empty string succeeds in any text.
        if (c.told.empty()) {
            EXPECT_EQ(run.err, "") << name;
        } else {
            EXPECT_NE(run.err.find(c.told), std::string::npos) << name << ": " << run.err;
        }
    }
}

// A failure names its one reason: in words on standard error, and by its code in --json.
TEST(TarnivoCalc, EachFailureNamesItsOneReason) {
    const std::string fiveByZero =
        "\u09AA\u09BE\u0981\u099A \u09AD\u09BE\u0997 \u09B6\u09C2\u09A8\u09CD\u09AF";
    // আট মূল শূন্য যোগ এক: a root whose index is the word for zero. The translation stops there,
    // so this row expects "no calculation" and an object without an expression.
    const std::string rootOfIndexZero = "\u0986\u099F \u09AE\u09C2\u09B2 \u09B6\u09C2\u09A8\u09CD"
                                        "\u09AF \u09AF\u09CB\u0997 \u098F\u0995";
    const std::string answerPlusOne = "\u0989\u09A4\u09CD\u09A4\u09B0 \u09AF\u09CB\u0997 "
                                      "\u098F\u0995";
    struct Case {
        std::vector<std::string> args;
        std::string input;
        std::string told; // the whole of standard error without --json
        std::string json; // the object with --json
    };
    // `position` is an index into the expression, and the sentence is chosen by where it falls. In
    // *5 it is 0, the start; in "(2+3" it is 4, the length, so something is missing at the end; in
    // "2)+1" it is 1, so the break comes after "2". Spoken and typed problems are shown in printed
    // form (×5) while the object keeps *5; --expression quotes its input as given.
    const Case cases[] = {
        {{"--ascii"},
         fiveByZero,
         "no result: 5\u00F70 cannot be calculated: a division by zero",
         R"({"outcome":"no-result","exp":"5/0","reason":"division-by-zero","skipped":[]})"},
        {{},
         fiveByZero,
         "no result: \u09EB\u00F7\u09E6 cannot be calculated: a division by zero",
         R"({"outcome":"no-result","exp":"5/0","reason":"division-by-zero","skipped":[]})"},
        {{"--ascii"},
         "\u0997\u09C1\u09A3 5",
         "no result: \u00D75 cannot be calculated: operators or parentheses out of place; it "
         "breaks at its start",
         R"({"outcome":"no-result","exp":"*5","reason":"malformed","position":0,"skipped":[]})"},
        {{"--ascii", "--prev", "inf"},
         answerPlusOne,
         "no result: inf+1 cannot be calculated: a value that is no finite number (inf or nan)",
         R"({"outcome":"no-result","exp":"inf+1","reason":"inf-or-nan","skipped":[]})"},
        {{},
         "\u00BD \u09AF\u09CB\u0997 \u09E7",
         "no calculation: the words make no expression: digits that read as no number, such as "
         "\u00BD",
         R"({"outcome":"translation-failure","reason":"unreadable-number","skipped":[]})"},
        {{},
         rootOfIndexZero,
         "no calculation: the words make no expression: a root of index zero",
         R"({"outcome":"translation-failure","reason":"zero-root-index","skipped":[]})"},
        {{"--typed", "--ascii"},
         "(2+3",
         "no result: (2+3 cannot be calculated: operators or parentheses out of place; it breaks "
         "at its end, where something is missing",
         R"({"outcome":"no-result","exp":"(2+3","reason":"malformed","position":4,"skipped":[]})"},
        {{"--expression"},
         "1//0",
         "no result: \"1//0\" cannot be calculated: a division by zero",
         R"({"outcome":"failure","reason":"division-by-zero"})"},
        {{"--expression"},
         "sqrt(-4)",
         "no result: \"sqrt(-4)\" cannot be calculated: a square root of a negative number",
         R"({"outcome":"failure","reason":"negative-root"})"},
        {{"--expression"},
         "0**-1",
         "no result: \"0**-1\" cannot be calculated: zero to a negative or complex power",
         R"({"outcome":"failure","reason":"zero-negative-power"})"},
        {{"--expression"},
         "9**9**9",
         "no result: \"9**9**9\" cannot be calculated: a whole number of more than a million "
         "digits",
         R"({"outcome":"failure","reason":"too-large"})"},
        {{"--expression"},
         "2+",
         "no result: \"2+\" is not a valid expression; it breaks at its end, where something is "
         "missing",
         R"({"outcome":"failure","reason":"malformed","position":2})"},
        {{"--expression"},
         "2)+1",
         "no result: \"2)+1\" is not a valid expression; it breaks after \"2\"",
         R"({"outcome":"failure","reason":"malformed","position":1})"},
        {{"--expression"},
         "nan",
         "no result: \"nan\" cannot be calculated: a value that is no finite number (inf or nan)",
         R"({"outcome":"failure","reason":"inf-or-nan"})"},
    };
    for (const auto& c : cases) {
        const std::string name = c.input;
        const Outcome told = calc(c.args, c.input + "\n");
        EXPECT_EQ(told.status, 1) << name;
        EXPECT_EQ(told.out, "") << name;
        // Equality, not a search: a second reason or any further line on standard error fails the
        // row.
        EXPECT_EQ(told.err, "tarnivo-calc: line 1: " + c.told + "\n") << name;
        // The same arguments with --json added, so both reports describe the same failure. Here
        // the object is all that is printed, and standard error must be empty.
        std::vector<std::string> json = c.args;
        json.push_back("--json");
        const Outcome object = calc(json, c.input + "\n");
        EXPECT_EQ(object.status, 1) << name;
        EXPECT_EQ(object.out, c.json + "\n") << name;
        EXPECT_EQ(object.err, "") << name;
    }
}

// Words left out beside a result, and words not understood instead of an answer, spoken and
// typed. These rest on the translator naming such words.
TEST(TarnivoCalc, NamesTheWordsLeftOutAndTheWordsNotUnderstood) {
    const std::string hello = "\u09B9\u09CD\u09AF\u09BE\u09B2\u09CB";
    const std::string sevenHelloEight = "\u09B8\u09BE\u09A4 " + hello + " \u0986\u099F";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string out;
        std::string told; // on standard error; empty: nothing
    };
    const Case cases[] = {
        {{"hello world"}, 1, "", "tarnivo-calc: not understood: \"hello\", \"world\": "},
        {{"--typed", "hello world"}, 1, "", "tarnivo-calc: not understood: \"hello\", \"world\": "},
        {{sevenHelloEight}, 1, "", "not understood: \"" + hello + "\""},
        {{"--json", "hello world"},
         1,
         "{\"outcome\":\"not-understood\",\"words\":[\"hello\",\"world\"],\"skipped\":[]}\n",
         ""},
        {{"--typed", "--json", "hello world"},
         1,
         "{\"outcome\":\"not-understood\",\"words\":[\"hello\",\"world\"],\"skipped\":[]}\n",
         ""},
        {{"--ascii", kTwoPlusThree + " " + hello},
         0,
         "2+3=5\n",
         "tarnivo-calc: note: left out, carrying no arithmetic: \"" + hello + "\"\n"},
        {{"--json", kTwoPlusThree + " " + hello},
         0,
         "{\"outcome\":\"result\",\"exp\":\"2+3\",\"value\":\"5\",\"kind\":\"whole\","
         "\"skipped\":[\"" +
             hello + "\"]}\n",
         ""},
        // a misheard word read as the one word it folds to is told, and carried in --json
        {{"--ascii", "দুই জোগ তিন"},
         0,
         "2+3=5\n",
         "tarnivo-calc: note: read as misheard: \"জোগ\" as \"যোগ\"\n"},
        {{"--json", "দুই জোগ তিন"},
         0,
         "{\"outcome\":\"result\",\"exp\":\"2+3\",\"value\":\"5\",\"kind\":\"whole\","
         "\"assumed\":[{\"said\":\"জোগ\",\"read\":\"যোগ\"}],\"skipped\":[]}\n",
         ""},
        // an operator with no number after it names the word
        {{"সাত গুণ"}, 1, "", "tarnivo-calc: no calculation: the problem ends after গুণ"},
        {{"--json", "সাত গুণ"},
         1,
         "{\"outcome\":\"translation-failure\",\"reason\":\"missing-number\",\"skipped\":[]}\n",
         ""},
        // a parenthesis is never left out: unbalanced, the problem is not understood
        {{"(3+4*2"}, 1, "", "tarnivo-calc: not understood: \"(\""},
        {{"--ascii", "(3+4)*2"}, 0, "(3+4)×2=14\n", ""},
    };
    for (const auto& c : cases) {
        const Outcome run = calc(c.args);
        const std::string name = c.args.back();
        EXPECT_EQ(run.status, c.status) << name;
        EXPECT_EQ(run.out, c.out) << name;
        if (c.told.empty()) {
            EXPECT_EQ(run.err, "") << name;
        } else {
            EXPECT_NE(run.err.find(c.told), std::string::npos) << name << ": " << run.err;
        }
    }
}

// The library's outcome as the JSON object the program prints for it.
std::string expectedJson(const tarnivo::TypedOutcome& outcome) {
    using Json = nlohmann::ordered_json;
    // The ordered kind of object keeps its members in the order of insertion. The plain kind sorts
    // them by name, and the text could then not be compared with what the program prints.
    Json j;
    // Stays empty for the outcomes that carry no such list; they still print "skipped":[].
    tarnivo::SkippedWords skipped;
    if (const auto* r = std::get_if<tarnivo::CalculationResult>(&outcome)) {
        j = {{"outcome", "result"},
             {"exp", r->exp},
             {"value", tarnivo::NumberText(r->res)},
             {"kind", r->res.isWhole()    ? "whole"
                      : r->res.isDouble() ? "double"
                                          : "complex"}};
        skipped = r->skipped;
    } else if (const auto* n = std::get_if<tarnivo::NoResult>(&outcome)) {
        j = {{"outcome", "no-result"},
             {"exp", n->exp},
             {"reason", tarnivo::failureText(n->reason).code}};
        // Only a malformed expression has a place where it breaks. For the other reasons the
        // member is left out, as the program does.
        if (n->reason == tarnivo::FailureReason::Malformed) {
            j["position"] = n->position;
        }
        skipped = n->skipped;
    } else if (const auto* u = std::get_if<tarnivo::NotUnderstood>(&outcome)) {
        j = {{"outcome", "not-understood"}, {"words", u->words}};
    } else if (const auto* refused = std::get_if<tarnivo::Refused>(&outcome)) {
        j = {{"outcome", "refused"},
             {"reason", refused->reason == tarnivo::TypedRefusal::TooLong
                            ? "too-long"
                            : "words-in-parentheses"}};
    } else {
        // The last alternative left after the four tests above. std::get throws if the outcome has
        // gained another kind, so a new one must get its own branch here.
        const auto& failure = std::get<tarnivo::TranslationFailure>(outcome);
        j = {{"outcome", "translation-failure"},
             {"reason", tarnivo::failureText(failure.reason).code}};
    }
    // Added after the branches because each of them assigns the whole object, and because
    // "skipped" is the last member in every line the program prints.
    j["skipped"] = skipped;
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Each outcome a spoken problem can have is also one of the outcomes of a typed problem, so the
// value held is moved into the wider variant. That lets one expectedJson serve both tables.
tarnivo::TypedOutcome asTyped(tarnivo::Translation t) {
    return std::visit([](auto&& o) -> tarnivo::TypedOutcome { return std::move(o); }, std::move(t));
}

// The program and the library answer every worked example alike, spoken and typed, with the
// words they leave out or do not understand.
TEST(TarnivoCalc, AgreesWithTheLibraryOnEveryWorkedExample) {
    struct Table {
        const char* file;
        bool typed;
    };
    for (const Table& table :
         {Table{"translator_examples.tsv", false}, Table{"typed_problems.tsv", true}}) {
        std::string input;
        std::string expected;
        int rows = 0;
        for (const auto& row : tarnivo::test::readTable(table.file)) {
            if (!row.cells[1].empty()) {
                continue; // those need a previous result of their own
            }
            // The mark stands for an empty problem, which is sent as an empty line and has to get
            // its own line of output.
            const std::string problem = row.cells[0] == "(empty)" ? "" : row.cells[0];
            if (problem.find('\n') != std::string::npos) {
                continue; // one line is one problem
            }
            input += problem + "\n";
            // Input and expectation grow together, one line for each row in the same order. The 0
            // given here matches what the program uses without --prev and --chain.
            expected += expectedJson(
                table.typed ? tarnivo::SolveTypedProblem(problem, tarnivo::Number(0))
                            : asTyped(tarnivo::SpeechToExp(problem, tarnivo::Number(0))));
            expected += "\n";
            ++rows;
        }
        // A table that gives no rows would make both texts empty and equal, so a minimum is
        // required.
        EXPECT_GT(rows, 20) << table.file;
        const std::vector<std::string> args = table.typed
                                                  ? std::vector<std::string>{"--json", "--typed"}
                                                  : std::vector<std::string>{"--json"};
        // The whole output is compared at once, which also catches a line too many or too few.
        EXPECT_EQ(calc(args, input).out, expected) << table.file;
    }
}

} // namespace

namespace {

TEST(TarnivoCalc, ReadAndWriteErrorsAreToldWithANonZeroStatus) {
    struct Case {
        std::vector<std::string> args;
        std::string redirections;
        std::string told;
    };
    // "/" can be opened but not read as a file, and /dev/full accepts the opening and fails each
    // write for lack of space; both errors thus appear only when the program uses the stream.
    // 10**999999 has a million digits. In the last row there is no problem and so no output, and
    // status 0 is expected even on the full device.
    const Case cases[] = {
        {{}, "< /", "standard input could not be read: Is a directory"},
        {{"--json"}, "< /", "standard input could not be read: Is a directory"},
        {{kTwoPlusThree}, "> /dev/full", "the answers could not be written: No space left"},
        {{"--json", kTwoPlusThree},
         "> /dev/full",
         "the answers could not be written: No space left"},
        // An answer larger than the stream's buffer fails while it is written, not at the end.
        {{"--expression", "10**999999"},
         "> /dev/full",
         "the answers could not be written: No space left"},
        {{"--json", "--expression", "10**999999"},
         "> /dev/full",
         "the answers could not be written: No space left"},
        {{}, "< /dev/null > /dev/full", ""}, // nothing to write: nothing fails
    };
    for (const auto& c : cases) {
        const Outcome run = calcRedirected(c.args, c.redirections);
        EXPECT_EQ(run.status, c.told.empty() ? 0 : 1) << c.redirections;
        if (c.told.empty()) {
            EXPECT_EQ(run.err, "") << c.redirections;
        } else {
            EXPECT_NE(run.err.find(c.told), std::string::npos) << c.redirections << ": " << run.err;
        }
    }
}

TEST(TarnivoCalc, ControlCharactersArePrintedAsVisibleStandIns) {
    struct Case {
        std::vector<std::string> args;
        std::string shown;
    };
    const Case cases[] = {
        {{"--expression", "\x1b"
                          "c\x1b[H\x1b[J"},
         "\"\u241bc\u241b[H\u241b[J\""},
        {{"--prev", "1\x1b[2J"}, "\"1\u241b[2J\""},
#ifdef TARNIVO_WITH_SPEECH // --limit is an option of the speech client's build only
        {{"--limit", "\x07", "--listen"}, "\"\u2407\""},
#endif
        {{"--bad\x1b]0;x\x07"}, "--bad\u241b]0;x\u2407"},
    };
    for (const auto& c : cases) {
        const Outcome run = calc(c.args);
        EXPECT_NE(run.status, 0);
        EXPECT_NE(run.err.find(c.shown), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find_first_of("\x1b\x07"), std::string::npos) << run.err;
    }
}

// Whether a person may be shown the text as it is: valid UTF-8 without control characters (but
// the line break), C1 controls, or direction marks, embeddings, overrides and isolates.
bool safeForATerminal(const std::string& text) {
    return tarnivo::rigs::shownSafely(text);
}

// Broken UTF-8 and direction overrides in what was typed, said or given reach a person's
// terminal only as stand-ins, in every kind of input and message.
TEST(TarnivoCalc, WhatIsPrintedForAPersonIsValidUtf8WithoutControls) {
    const std::string texts[] = {
        "1+\xe2\x9b[31m", // a sequence cut short, then a CSI's tail
        "1+\xc2",         // cut short at the end
        "\xe2\x80\xae"
        "1+2",             // U+202E
        "1/0\xe2\x81\xa7", // U+2067
        // দুই যোগ, U+202E, তিন
        "\u09A6\u09C1\u0987 \u09AF\u09CB\u0997 \xe2\x80\xae"
        "\u09A4\u09BF\u09A8",
        // দুই যোগ, then a sequence cut short
        "\u09A6\u09C1\u0987 \u09AF\u09CB\u0997 \xe2\x9b",
    };
    // Each of the six texts goes through all three modes, which makes 18 runs. The empty list is
    // the mode for spoken problems.
    const std::vector<std::string> modes[] = {{"--expression"}, {"--typed"}, {}};
    for (const auto& mode : modes) {
        for (const auto& text : texts) {
            std::vector<std::string> args = mode;
            // After "--" the text is taken as the problem whatever its first bytes are.
            args.push_back("--");
            args.push_back(text);
            const Outcome run = calc(args);
            // The name passes through visibleControls as well, so that a failing test does not
            // itself send these bytes to the terminal.
            const std::string name = (mode.empty() ? std::string("spoken") : mode.front()) + " " +
                                     tarnivo::visibleControls(text);
            // The status is not looked at: some of these texts may be answered and others refused,
            // and the rule for what is printed is the same.
            EXPECT_TRUE(safeForATerminal(run.out)) << name << ": " << run.out;
            EXPECT_TRUE(safeForATerminal(run.err)) << name << ": " << run.err;
        }
    }
    // The same through an option's value.
    const Outcome prev = calc({"--prev", "\xe2\x80\xae\xe2\x9b"});
    EXPECT_TRUE(safeForATerminal(prev.err)) << prev.err;
}

// The table of hostile texts, in both outputs and every kind of input: shown with stand-ins to
// a person, kept as JSON escapes for a program, never raw.
TEST(TarnivoCalc, HostileTextsReachNeitherOutputRaw) {
    const std::vector<std::string> modes[] = {{"--expression"}, {"--typed"}, {}};
    for (const auto& hostile : tarnivo::rigs::hostileTexts()) {
        for (const auto& mode : modes) {
            for (const bool json : {false, true}) {
                std::vector<std::string> args = mode;
                if (json) {
                    args.push_back("--json");
                }
                const Outcome run = calc(args, hostile.text + "\n");
                const std::string name = std::string(hostile.name) + " " +
                                         (mode.empty() ? std::string("spoken") : mode.front()) +
                                         (json ? " --json" : "");
                EXPECT_TRUE(safeForATerminal(run.out)) << name << ": " << run.out;
                EXPECT_TRUE(safeForATerminal(run.err)) << name << ": " << run.err;
                if (json) {
                    // Still one JSON object a program reads.
                    const auto answer = nlohmann::json::parse(run.out, nullptr, false);
                    EXPECT_TRUE(answer.is_object()) << name << ": " << run.out;
                }
            }
        }
    }
}

// A line past the bound is refused with its number and its reason, and the next is answered;
// it is not translated (a line of millions of digits would take seconds and gigabytes).
// --typed refuses its own long lines as too long.
TEST(TarnivoCalc, LinesPastTheBoundAreRefusedAndTheNextAnswered) {
    const std::string huge(5 << 20, '1');
    const std::string input = "\u09A6\u09C1\u0987\n" + huge + "\n\u09A4\u09BF\u09A8\n";
    const Outcome spoken = calc({"--ascii"}, input);
    EXPECT_EQ(spoken.status, 1);
    EXPECT_EQ(spoken.out, "2=2\n3=3\n");
    EXPECT_EQ(spoken.err, "tarnivo-calc: line 2: refused: the line is longer than 4 MiB "
                          "(4194304 bytes); the rest of it was skipped\n");
    const Outcome json = calc({"--ascii", "--json"}, input);
    EXPECT_NE(json.err.find("line 2: refused: the line is longer than 4 MiB"), std::string::npos)
        << json.err;
    EXPECT_EQ(std::count(json.out.begin(), json.out.end(), '\n'), 2) << json.out.substr(0, 200);
    // At the bound itself the line is read.
    const Outcome atBound = calc({"--expression"}, std::string(4 << 20, '1') + "\n");
    EXPECT_EQ(atBound.err.find("4 MiB"), std::string::npos) << atBound.err.substr(0, 200);

    const Outcome typed =
        calc({"--typed", "--ascii"}, "2+3\n" + std::string(100000, '1') + "\r\n" +
                                         std::string(2000, '1').replace(0, 2, "1+") + "\r\n");
    EXPECT_EQ(typed.err, "tarnivo-calc: line 2: refused: the problem is too long; at most 2000 "
                         "characters are calculated\n");
    EXPECT_EQ(typed.out.substr(0, 6), "2+3=5\n");
    EXPECT_EQ(std::count(typed.out.begin(), typed.out.end(), '\n'), 2) << typed.out.substr(0, 80);
}

TEST(TarnivoCalc, LongExpressionsAreShortenedInMessagesAndResultLines) {
    // A result of a million digits, then a division of it by zero: the message names the
    // expression by its ends. The value itself is printed whole.
    const std::string tenToThePower =
        "\u09A6\u09B6 \u0998\u09BE\u09A4 \u09EF\u09EF\u09EF\u09EF\u09EF\u09EF";
    // উত্তর ভাগ শূন্য. It is used twice with যোগ between, so the failed expression holds the huge
    // number two times.
    const std::string answerByZero =
        "\u0989\u09A4\u09CD\u09A4\u09B0 \u09AD\u09BE\u0997 \u09B6\u09C2\u09A8\u09CD\u09AF";
    const Outcome chained =
        calc({"--ascii", "--chain"},
             tenToThePower + "\n" + answerByZero + " \u09AF\u09CB\u0997 " + answerByZero + "\n");
    EXPECT_EQ(chained.status, 1);
    EXPECT_EQ(chained.out, "10^999999=1" + std::string(999999, '0') + "\n");
    // Both copies of the number have to be shortened for the message to stay under 400 bytes.
    EXPECT_LT(chained.err.size(), 400u);
    // The first 20 and the last 20 digits are kept, so the count left out is 1000000 - 40 =
    // 999960. The ÷0+ after them shows that each number is shortened by itself and the operators
    // around it stay readable.
    EXPECT_NE(chained.err.find("10000000000000000000\u2026[999960 digits]\u2026"
                               "00000000000000000000\u00F70+"),
              std::string::npos)
        << chained.err.substr(0, 400);
    // A long expression of short numbers keeps its two ends.
    std::string sum;
    // 50000 times "1+" makes 100000 characters and ends in an operator with nothing after it, so
    // the expression is malformed and the message has to quote it.
    for (int k = 0; k < 50000; ++k) {
        sum += "1+";
    }
    const Outcome expression = calc({"--expression"}, sum + "\n");
    EXPECT_EQ(expression.status, 1);
    EXPECT_LT(expression.err.size(), 2500u);
    // 98000 of the 100000 characters are left out, so 2000 are shown. The limit of 2500 bytes
    // above leaves room for these and the sentence around them.
    EXPECT_NE(expression.err.find("\u2026[98000 characters]\u2026"), std::string::npos);
}

} // namespace
