// tarnivo-calc --say: the answer is heard on the default output device, and a machine without
// one still gets its answers, with one note why they are not heard.
#include "rigs/virtual_microphone.h"
#include "speech/speech_synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace tarnivo::cli {
namespace {

struct CalcRun {
    int status = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::filesystem::path& path) {
    std::ifstream in(path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// tarnivo-calc with `args` (already quoted) and `input` on standard input, in the rig's HOME.
CalcRun calc(const std::filesystem::path& home, const std::string& args,
             const std::string& input = "") {
    std::ofstream(home / "in") << input;
    const std::string command = std::string("'") + TARNIVO_CALC + "' " + args + " <'" +
                                (home / "in").string() + "' >'" + (home / "out").string() +
                                "' 2>'" + (home / "err").string() + "'";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(home / "out"), slurp(home / "err")};
}

// দুই হাজার পাঁচশ গুণ তিন, and its answer in words, সাত হাজার পাঁচশ.
const std::string kProblem = "দুই হাজার পাঁচশ গুণ তিন";
const std::string kAnswerWords = "সাত হাজার পাঁচশ";

TEST(Say, TheAnswerIsHeardOnTheDefaultOutputDevice) {
    rigs::VirtualMicrophone device({});
    const CalcRun run = calc(device.home(), "--say '" + kProblem + "'");
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "২৫০০×৩=৭৫০০\n");
    // All of the answer's words, as the voice says them, and nothing else.
    const auto sound = speech::synthesizeBengali(kAnswerWords);
    ASSERT_TRUE(std::holds_alternative<speech::Sound>(sound));
    const auto expected = std::get<speech::Sound>(sound).samples.size();
    const rigs::Samples played = device.played();
    EXPECT_NEAR(static_cast<double>(played.size()), static_cast<double>(expected),
                static_cast<double>(expected) / 100.0);
    EXPECT_GT(rigs::rms(played), 500.0);
}

TEST(Say, WithoutAnOutputDeviceTheAnswersStandAndOneNoteSaysWhy) {
    rigs::NoSoundDevice none;
    const CalcRun run =
        calc(none.home(), "--say --words --ascii", kProblem + "\n" + kProblem + "\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.out, "2500×3=7500\n" + kAnswerWords + "\n2500×3=7500\n" + kAnswerWords + "\n");
    // The sound libraries' own complaints (a hundred lines of ALSA and JACK) are silenced:
    // the note is all there is.
    std::istringstream lines(run.err);
    std::vector<std::string> own;
    for (std::string line; std::getline(lines, line);) {
        own.push_back(line);
    }
    ASSERT_EQ(own.size(), 1u) << run.err;
    EXPECT_EQ(own[0].rfind("tarnivo-calc: note: ", 0), 0u) << own[0];
    EXPECT_NE(own[0].find("loudspeaker"), std::string::npos) << own[0];
}

} // namespace
} // namespace tarnivo::cli
