// Runs the tarnivo-calc program as a user would and checks what it prints and returns.
#include "core/number_text.h"
#include "core/speech_to_exp.h"
#include "table_file.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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

struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

std::string quote(const std::string& arg) {
    std::string q = "'";
    for (const char c : arg) {
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return q + "'";
}

std::string slurp(const std::string& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs tarnivo-calc with the arguments and the text on standard input.
Outcome calc(const std::vector<std::string>& args, const std::string& input = "") {
    char dir[] = "/tmp/tarnivo-calc-test-XXXXXX";
    if (!mkdtemp(dir)) {
        return {};
    }
    const std::string base(dir);
    std::ofstream(base + "/in") << input;
    std::string command = quote(TARNIVO_CALC);
    for (const auto& a : args) {
        command += " " + quote(a);
    }
    command += " <" + base + "/in >" + base + "/out 2>" + base + "/err";
    const int raw = std::system(command.c_str());
    Outcome run{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(base + "/out"), slurp(base + "/err")};
    std::system(("rm -rf " + base).c_str());
    return run;
}

const std::string kTwoPlusThree = "\u09A6\u09C1\u0987 \u09AF\u09CB\u0997 \u09A4\u09BF\u09A8";
const std::string kTimesThree =
    "\u09A6\u09C1\u0987 \u09B9\u09BE\u099C\u09BE\u09B0 \u09AA\u09BE\u0981\u099A\u09B6 "
    "\u0997\u09C1\u09A3 \u09A4\u09BF\u09A8";
const std::string kAnswerTimesTen =
    "\u0989\u09A4\u09CD\u09A4\u09B0 \u0997\u09C1\u09A3 \u09A6\u09B6";
const std::string kTwoDividedByThree = "\u09A6\u09C1\u0987 \u09AD\u09BE\u0997 \u09A4\u09BF\u09A8";

TEST(TarnivoCalc, AnswersOneProblemInBengaliOrAsciiDigits) {
    const Outcome bengali = calc({kTimesThree});
    EXPECT_EQ(bengali.status, 0);
    EXPECT_EQ(bengali.out, "\u09E8\u09EB\u09E6\u09E6\u00D7\u09E9=\u09ED\u09EB\u09E6\u09E6\n");
    const Outcome ascii = calc({"--ascii", kTwoDividedByThree});
    EXPECT_EQ(ascii.out, "2\u00F73=0.67\n");
    // a transcript may begin with a minus sign
    EXPECT_EQ(calc({"--ascii", "-\u09E9 \u09AF\u09CB\u0997 \u09EB"}).out, "-3+5=2\n");
}

TEST(TarnivoCalc, FailuresGoToStandardErrorWithANonZeroStatus) {
    const Outcome noResult = calc(
        {"--ascii", "\u09AA\u09BE\u0981\u099A \u09AD\u09BE\u0997 \u09B6\u09C2\u09A8\u09CD\u09AF"});
    EXPECT_EQ(noResult.status, 1);
    EXPECT_EQ(noResult.out, "");
    EXPECT_NE(noResult.err.find("5\u00F70"), std::string::npos) << noResult.err;
    const Outcome failure = calc({"\u00BD \u09AF\u09CB\u0997 \u09E7"});
    EXPECT_EQ(failure.status, 1);
    EXPECT_EQ(failure.out, "");
    EXPECT_FALSE(failure.err.empty());
}

TEST(TarnivoCalc, StandardInputLineByLineAndChained) {
    const std::string input = kTwoPlusThree + "\n" + kAnswerTimesTen + "\r\n";
    EXPECT_EQ(calc({"--ascii"}, input).out, "2+3=5\n0\u00D710=0\n");
    EXPECT_EQ(calc({"--ascii", "--chain"}, input).out, "2+3=5\n5\u00D710=50\n");
    // a failing line keeps the previous result and the others are still answered
    const Outcome mixed =
        calc({"--ascii", "--chain"}, kTwoPlusThree + "\n\u00BD\n" + kAnswerTimesTen + "\n");
    EXPECT_EQ(mixed.status, 1);
    EXPECT_EQ(mixed.out, "2+3=5\n5\u00D710=50\n");
    EXPECT_NE(mixed.err.find("line 2"), std::string::npos) << mixed.err;
}

// One line from the descriptor, waiting at most `seconds` for it; empty when none came.
std::string readLine(int fd, int seconds) {
    std::string line;
    pollfd p{fd, POLLIN, 0};
    char c = 0;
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
    const int terminal = ::posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal, 0);
    ASSERT_EQ(::grantpt(terminal), 0);
    ASSERT_EQ(::unlockpt(terminal), 0);
    const std::string typist = ::ptsname(terminal);
    int answers[2];
    ASSERT_EQ(::pipe(answers), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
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
    const auto type = [&](const std::string& text) {
        return ::write(terminal, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    EXPECT_TRUE(type(kTwoPlusThree + "\n"));
    EXPECT_EQ(readLine(answers[0], 20), "2+3=5\n");
    EXPECT_TRUE(type(kAnswerTimesTen + "\n"));
    EXPECT_EQ(readLine(answers[0], 20), "5\u00D710=50\n");
    EXPECT_TRUE(type("\x04")); // end of input
    EXPECT_EQ(readLine(answers[0], 20), "");
    // It ends by itself; a program still there after 20 s is stopped and the test fails.
    int status = 0;
    pid_t ended = 0;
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
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ::close(answers[0]);
    ::close(terminal);
}

TEST(TarnivoCalc, PreviousResultInEveryNumberTextForm) {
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
    const Outcome json = calc({"--expression", "--json"}, "2**10\n7/2\n(1+2j)*2\n1/0\n");
    EXPECT_EQ(json.out, "{\"outcome\":\"result\",\"value\":\"1024\",\"kind\":\"whole\"}\n"
                        "{\"outcome\":\"result\",\"value\":\"3.5\",\"kind\":\"double\"}\n"
                        "{\"outcome\":\"result\",\"value\":\"(2+4j)\",\"kind\":\"complex\"}\n"
                        "{\"outcome\":\"failure\"}\n");
    const Outcome problems = calc({"--json"}, kTwoPlusThree + "\n\u0997\u09C1\u09A3 5\n\u00BD\n");
    EXPECT_EQ(problems.out,
              "{\"outcome\":\"result\",\"exp\":\"2+3\",\"value\":\"5\",\"kind\":\"whole\"}\n"
              "{\"outcome\":\"no-result\",\"exp\":\"*5\"}\n"
              "{\"outcome\":\"translation-failure\"}\n");
    // invalid UTF-8 is answered, not refused
    EXPECT_EQ(calc({"--json"}, "\xff\xfe\n").out,
              "{\"outcome\":\"result\",\"exp\":\"0\",\"value\":\"0\",\"kind\":\"whole\"}\n");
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
    EXPECT_EQ(lines.status, 1);
    EXPECT_EQ(lines.out, "2+3=5\n\u09AA\u09BE\u0981\u099A\n"
                         "5\u00F72=2.5\n\u09A6\u09C1\u0987 \u09A6\u09B6\u09AE\u09BF\u0995 "
                         "\u09AA\u09BE\u0981\u099A\n");
    const Outcome json = calc({"--json", "--words"}, kTwoPlusThree + "\n\u0997\u09C1\u09A3 5\n");
    EXPECT_EQ(json.out, "{\"outcome\":\"result\",\"exp\":\"2+3\",\"value\":\"5\",\"kind\":"
                        "\"whole\",\"words\":\"\u09AA\u09BE\u0981\u099A\"}\n"
                        "{\"outcome\":\"no-result\",\"exp\":\"*5\"}\n");
}

// The words of every worked example's result read back to that result.
TEST(TarnivoCalc, PrintedWordsReadBackToTheValue) {
    std::string input;
    for (const auto& row : tarnivo::test::readTable("translator_examples.tsv")) {
        if (row.cells[1].empty() && row.cells[0] != "(empty)") {
            input += row.cells[0] + "\n";
        }
    }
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
        const auto back = tarnivo::SpeechToExp(words, tarnivo::Number(0));
        const auto* r = std::get_if<tarnivo::CalculationResult>(&back);
        ASSERT_NE(r, nullptr) << words;
        EXPECT_EQ(tarnivo::NumberText(r->res), answer["value"].get<std::string>()) << words;
        ++checked;
    }
    EXPECT_GT(checked, 20);
}

TEST(TarnivoCalc, HelpExplainsTheOptions) {
    const Outcome help = calc({"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char* option :
         {"--ascii", "--chain", "--prev", "--expression", "--json", "--words"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
#ifdef TARNIVO_WITH_SPEECH
    EXPECT_NE(help.out.find("--say"), std::string::npos);
#endif
}

// The program and the library answer every worked example alike.
TEST(TarnivoCalc, AgreesWithTheLibraryOnEveryWorkedExample) {
    std::string input;
    std::vector<std::string> expected;
    for (const auto& row : tarnivo::test::readTable("translator_examples.tsv")) {
        if (!row.cells[1].empty()) {
            continue; // those need a previous result of their own
        }
        const std::string transcript = row.cells[0] == "(empty)" ? "" : row.cells[0];
        input += transcript + "\n";
        const auto t = tarnivo::SpeechToExp(transcript, tarnivo::Number(0));
        if (const auto* r = std::get_if<tarnivo::CalculationResult>(&t)) {
            expected.push_back("{\"outcome\":\"result\",\"exp\":\"" + r->exp + "\",\"value\":\"" +
                               tarnivo::NumberText(r->res) + "\",\"kind\":\"" +
                               (r->res.isWhole()    ? "whole"
                                : r->res.isDouble() ? "double"
                                                    : "complex") +
                               "\"}");
        } else if (const auto* n = std::get_if<tarnivo::NoResult>(&t)) {
            expected.push_back("{\"outcome\":\"no-result\",\"exp\":\"" + n->exp + "\"}");
        } else {
            expected.push_back("{\"outcome\":\"translation-failure\"}");
        }
    }
    std::string joined;
    for (const auto& line : expected) {
        joined += line + "\n";
    }
    EXPECT_EQ(calc({"--json"}, input).out, joined);
}

} // namespace
