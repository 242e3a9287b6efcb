// How fast the core answers: translating the worked examples, evaluating the expression
// examples and long or deeply nested texts, a huge exact power and its text, the refusal of a
// power past the size bound, and saying values in words.
#include "core/conversions.h"
#include "core/expression.h"
#include "core/number_text.h"
#include "core/number_words.h"
#include "core/speech_to_exp.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One row of the worked examples: what is said, and the result that a reference back to the last
// answer would use.
struct Example {
    std::string transcript;
    tarnivo::Number prev;
};

// Takes the first two tab-separated cells of each row, passing over blank lines and # lines. A
// non-empty second cell must be text that parseNumberText accepts. If the file cannot be opened
// the list is empty, and main then registers no translate benchmarks.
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
        // A row without a second cell leaves prev empty, which becomes a previous result of 0
        // below.
        std::getline(cells, prev, '\t');
        // An empty transcript is written as (empty) in the table, since a blank line would be
        // skipped above.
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
            // Without a tab, find gives npos and substr keeps the whole line.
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
        // The piece starts with an operator and ends with an operand, so the text is a complete
        // expression after any number of turns. It is 33 characters long: 303 turns after the
        // leading 1 give 1 + 9,999 = 10,000, which ends the loop.
        text += "+2*3-4//5+(6**2-+7)*-8-sqrt(9)//1";
    }
    for (auto _ : state) {
        auto value = tarnivo::EvaluateExp(text);
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(evaluateLongText)->Unit(benchmark::kMicrosecond);

void evaluateDeepParentheses(benchmark::State& state) {
    // 400,001 characters nested 200,000 deep around a single 1, so there is no arithmetic and the
    // time goes to the nesting.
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
        // The conversion to decimal is timed together with the power.
        std::string text = tarnivo::NumberText(*value);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(hugePowerAndItsText)->Unit(benchmark::kMillisecond);

// The digits of 2**3000000 (903,090 of them) to Bengali digits and back: one pass each way.
const std::string& hugePowerText() {
    // Worked out on the first call and then kept, so both directions convert the same digits.
    static const std::string text = tarnivo::NumberText(*tarnivo::EvaluateExp("2**3000000"));
    return text;
}

void hugePowerToBengaliDigits(benchmark::State& state) {
    for (auto _ : state) {
        std::string text = tarnivo::BengalizeNumber(hugePowerText());
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(hugePowerText().size()));
}
BENCHMARK(hugePowerToBengaliDigits)->Unit(benchmark::kMillisecond);

void hugePowerFromBengaliDigits(benchmark::State& state) {
    // Converted ahead of the loop, so that only the way back is timed.
    const std::string bengali = tarnivo::BengalizeNumber(hugePowerText());
    for (auto _ : state) {
        std::string text = tarnivo::EnglizeNumber(bengali);
        benchmark::DoNotOptimize(text);
    }
    // The bytes counted are those of the input, here the Bengali text. A Bengali digit takes three
    // bytes in UTF-8 and an ASCII digit one, so compare the two directions by time, not by bytes
    // per second.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bengali.size()));
}
BENCHMARK(hugePowerFromBengaliDigits)->Unit(benchmark::kMillisecond);

void powerPastTheBoundFails(benchmark::State& state) {
    for (auto _ : state) {
        // Powers group from the right: 9**(9**9) is 9**387420489, with some 370 million digits.
        // Grouped from the left it would be 9**81, a small number that is no test of the bound.
        auto value = tarnivo::EvaluateExp("9**9**9");
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(powerPastTheBoundFails)->Unit(benchmark::kMicrosecond);

// Words for whole numbers below 10^18, of every length alike, and for the one said with the
// most words.
void wordsBelowTenToThe18(benchmark::State& state) {
    // The fixed seed gives the same values in every run, which keeps runs comparable.
    std::mt19937_64 random(7);
    std::vector<tarnivo::Number> values;
    for (int k = 0; k < 1024; ++k) {
        std::uint64_t v = random() % 1'000'000'000'000'000'000;
        // Drops the last k % 18 digits, leaving at most 18 digits for k = 0, 17 for k = 1 and one
        // for k = 17. Without this about nine in ten values would have the full 18 digits.
        for (int cut = k % 18; cut > 0; --cut) {
            v /= 10;
        }
        values.emplace_back(mpz_class(std::to_string(v), 10));
    }
    std::size_t k = 0;
    for (auto _ : state) {
        // k lives outside the loop, so successive iterations walk through the values and start
        // over after the last.
        std::string words = tarnivo::NumberWords(values[k++ % values.size()]);
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(wordsBelowTenToThe18)->Unit(benchmark::kNanosecond);

void wordsOfTheWordiestBelowTenToThe18(benchmark::State& state) {
    const tarnivo::Number value(mpz_class("-97777777777777", 10));
    for (auto _ : state) {
        std::string words = tarnivo::NumberWords(value);
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(wordsOfTheWordiestBelowTenToThe18)->Unit(benchmark::kNanosecond);

} // namespace

// Every row of the tables of the ways problems are said and typed (sentence forms, case
// endings, grouped digits, spellings...), once per iteration: the reading stage at its busiest.
std::vector<std::string> readingRows() {
    std::vector<std::string> texts;
    const std::string dir = std::string(TARNIVO_TEST_DATA_DIR) + "/reading";
    for (const char* name :
         {"spelling", "punctuation", "symbols", "grouped_digits", "scaled_numbers", "case_endings",
          "sentence_forms", "loanwords", "keyboards", "unknown_words"}) {
        // A table that cannot be opened adds no rows; the rows counter of readingTables shows how
        // many were read.
        std::ifstream in(dir + "/" + name + ".tsv");
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] != '#') {
                texts.push_back(line.substr(0, line.find('\t')));
            }
        }
    }
    return texts;
}

void readingTables(benchmark::State& state) {
    const auto texts = readingRows();
    for (auto _ : state) {
        for (const auto& text : texts) {
            // Every row is read with the same previous result, 4, as only the first cell of a row
            // is loaded.
            auto outcome = tarnivo::SpeechToExp(text, tarnivo::Number(4));
            benchmark::DoNotOptimize(outcome);
        }
    }
    // An iteration covers the whole list, so the reported time divided by this counter is the time
    // per row.
    state.counters["rows"] = static_cast<double>(texts.size());
}
BENCHMARK(readingTables)->Unit(benchmark::kMicrosecond);

// The translate benchmarks depend on the rows in the data file, so they are registered here,
// before the run starts; those declared with BENCHMARK are already registered when main begins.
int main(int argc, char** argv) {
    const auto examples = workedExamples();
    for (std::size_t k = 0; k < examples.size(); ++k) {
        // Names count from 1 over the rows loaded, not the lines of the file: skipped lines take
        // no number. Each benchmark keeps its own copy of its example.
        benchmark::RegisterBenchmark(("translate/" + std::to_string(k + 1)).c_str(),
                                     translateAndEvaluate, examples[k])
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
