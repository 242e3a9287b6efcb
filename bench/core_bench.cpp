// How fast the core answers: translating the worked examples, evaluating the expression
// examples and long or deeply nested texts, a huge exact power and its text, and the refusal of
// a power past the size bound.
#include "core/expression.h"
#include "core/number_text.h"
#include "core/speech_to_exp.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Example {
    std::string transcript;
    tarnivo::Number prev;
};

std::vector<Example> workedExamples() {
    std::ifstream in(std::string(TARNIVO_TEST_DATA_DIR) + "/translator_examples.tsv");
    std::vector<Example> examples;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') {
            continue;
        }
        std::stringstream cells(line);
        std::string transcript;
        std::string prev;
        std::getline(cells, transcript, '\t');
        std::getline(cells, prev, '\t');
        examples.push_back({transcript == "(empty)" ? "" : transcript,
                            prev.empty() ? tarnivo::Number(0) : *tarnivo::parseNumberText(prev)});
    }
    return examples;
}

void translateAndEvaluate(benchmark::State& state, const Example& example) {
    for (auto _ : state) {
        auto outcome = tarnivo::SpeechToExp(example.transcript, example.prev);
        benchmark::DoNotOptimize(outcome);
    }
}

std::vector<std::string> expressionExamples() {
    std::ifstream in(std::string(TARNIVO_TEST_DATA_DIR) + "/expressions.tsv");
    std::vector<std::string> texts;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line[0] != '#') {
            texts.push_back(line.substr(0, line.find('\t')));
        }
    }
    return texts;
}

// Every expression example once per iteration: mostly the parser's work on short texts.
void evaluateExamples(benchmark::State& state) {
    const auto texts = expressionExamples();
    for (auto _ : state) {
        for (const auto& text : texts) {
            auto value = tarnivo::EvaluateExp(text);
            benchmark::DoNotOptimize(value);
        }
    }
}
BENCHMARK(evaluateExamples)->Unit(benchmark::kMicrosecond);

// A 10 KB text that uses every operator and sign, with small whole numbers throughout.
void evaluateLongText(benchmark::State& state) {
    std::string text = "1";
    while (text.size() < 10000) {
        text += "+2*3-4//5+(6**2-+7)*-8-sqrt(9)//1";
    }
    for (auto _ : state) {
        auto value = tarnivo::EvaluateExp(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(evaluateLongText)->Unit(benchmark::kMicrosecond);

void evaluateDeepParentheses(benchmark::State& state) {
    const std::string text = std::string(200000, '(') + "1" + std::string(200000, ')');
    for (auto _ : state) {
        auto value = tarnivo::EvaluateExp(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(evaluateDeepParentheses)->Unit(benchmark::kMillisecond);

void hugePowerAndItsText(benchmark::State& state) {
    for (auto _ : state) {
        const auto value = tarnivo::EvaluateExp("2**3000000");
        std::string text = tarnivo::NumberText(*value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(hugePowerAndItsText)->Unit(benchmark::kMillisecond);

void powerPastTheBoundFails(benchmark::State& state) {
    for (auto _ : state) {
        auto value = tarnivo::EvaluateExp("9**9**9");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(powerPastTheBoundFails)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    const auto examples = workedExamples();
    for (std::size_t k = 0; k < examples.size(); ++k) {
        benchmark::RegisterBenchmark(("translate/" + std::to_string(k + 1)).c_str(),
                                     translateAndEvaluate, examples[k])
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
