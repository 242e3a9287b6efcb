// What tarnivo-calc costs per line next to the core alone: the worked examples' transcripts
// repeated to 108,000 lines, translated and evaluated in-process, and answered by
// `tarnivo-calc --json` reading them from a file. Prints both per-line figures and their ratio.
// Both are CPU time (user and system, the program's own for tarnivo-calc): on a shared machine
// the wall clock mostly measures the neighbours.
#include "core/speech_to_exp.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

namespace {

constexpr std::size_t kLines = 108000;

std::vector<std::string> workedTranscripts() {
    std::ifstream in(std::string(TARNIVO_TEST_DATA_DIR) + "/translator_examples.tsv");
    std::vector<std::string> transcripts;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        const std::string transcript = line.substr(0, line.find('\t'));
        transcripts.push_back(transcript == "(empty)" ? "" : transcript);
    }
    return transcripts;
}

const std::vector<std::string>& lines() {
    static const std::vector<std::string> all = [] {
        const auto examples = workedTranscripts();
        std::vector<std::string> repeated;
        repeated.reserve(kLines);
        for (std::size_t k = 0; k < kLines && !examples.empty(); ++k) {
            repeated.push_back(examples[k % examples.size()]);
        }
        return repeated;
    }();
    return all;
}

void inProcess(benchmark::State& state) {
    const tarnivo::Number prev(0);
    for (auto _ : state) {
        for (const auto& line : lines()) {
            auto outcome = tarnivo::SpeechToExp(line, prev);
            benchmark::DoNotOptimize(outcome);
        }
    }
}
BENCHMARK(inProcess)->Unit(benchmark::kMillisecond);

double childrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) * 1e-6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// tarnivo-calc with `options` over the lines; answers to /dev/null, messages to a file of their
// own, as a script keeping both would have them.
void program(benchmark::State& state, const char* options) {
    const auto input = std::filesystem::temp_directory_path() / "tarnivo-cli-bench-lines.txt";
    {
        std::ofstream out(input, std::ios::binary);
        for (const auto& line : lines()) {
            out << line << '\n';
        }
    }
    const auto messages = std::filesystem::temp_directory_path() / "tarnivo-cli-bench-messages.txt";
    const std::string command = std::string("'") + TARNIVO_CALC + "' " + options + " <'" +
                                input.string() + "' >/dev/null 2>'" + messages.string() + "'";
    for (auto _ : state) {
        const double before = childrenCpuSeconds();
        // Exit status 1 is expected: some worked examples have no result.
        const int status = std::system(command.c_str());
        if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
            state.SkipWithError("tarnivo-calc failed");
            break;
        }
        state.SetIterationTime(childrenCpuSeconds() - before);
    }
    std::filesystem::remove(input);
    std::filesystem::remove(messages);
}
BENCHMARK_CAPTURE(program, json, "--json")->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(program, bengali, "")->Unit(benchmark::kMillisecond)->UseManualTime();

// The console report, then the two per-line figures side by side.
class PerLineReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.error_occurred) {
                continue;
            }
            // Seconds over all iterations (the manual time is the real one's field); with
            // repetitions the quickest counts.
            const bool manual = run.run_name.function_name.starts_with("program");
            const double seconds = manual ? run.real_accumulated_time : run.cpu_accumulated_time;
            const double us = seconds / static_cast<double>(run.iterations) /
                              static_cast<double>(lines().size()) * 1e6;
            auto [it, added] = perLine_.emplace(run.run_name.function_name, us);
            if (!added && us < it->second) {
                it->second = us;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto core = perLine_.find("inProcess");
        const auto calc = perLine_.find("program/json");
        const auto bengali = perLine_.find("program/bengali");
        if (core == perLine_.end() || calc == perLine_.end() || bengali == perLine_.end()) {
            return;
        }
        std::printf("\n%zu lines\n", lines().size());
        std::printf("in-process translate and evaluate: %.3f us CPU per line\n", core->second);
        std::printf("tarnivo-calc --json:               %.3f us CPU per line\n", calc->second);
        std::printf("tarnivo-calc (Bengali lines):      %.3f us CPU per line\n", bengali->second);
        std::printf("ratio --json to in-process: %.2f (goal: at most 1.2)\n",
                    calc->second / core->second);
        std::printf("ratio Bengali to --json: %.2f (goal: at most 1.0)\n",
                    bengali->second / calc->second);
    }

private:
    std::map<std::string, double> perLine_;
};

} // namespace

int main(int argc, char** argv) {
    // Unless told otherwise: repetitions of the two in random turns, so that both meet the same
    // neighbours on a shared machine; the quickest repetition of each counts.
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=7";
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    if (argc == 1) {
        args.push_back(repetitions.data());
        args.push_back(interleaving.data());
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    PerLineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
