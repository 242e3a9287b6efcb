// Reading the settings file: the time for files of many small members up to the size bound,
// which has to grow in step with the file's size.
#include "settings/settings_record.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <string>

namespace {

// {"limit": null, "bangla": true, "0":0,"1":0,... } of about `bytes` bytes, keys in base 36.
QByteArray manyMembers(qint64 bytes, std::int64_t& members) {
    QByteArray text = R"({"limit": null, "bangla": true)";
    members = 0;
    while (text.size() < bytes - 16) {
        text += ",\"" + QByteArray::number(static_cast<qlonglong>(members), 36) + "\":0";
        ++members;
    }
    return text + "}";
}

void readManyMembers(benchmark::State& state) {
    QTemporaryDir folder;
    const QString path = folder.filePath("settings.json");
    std::int64_t members = 0;
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(manyMembers(state.range(0), members)) < 0) {
            state.SkipWithError("could not write the file");
            return;
        }
    }
    for (auto _ : state) {
        const auto reading = tarnivo::readSettings(path);
        if (!reading.ok()) {
            state.SkipWithError(reading.detail.c_str());
            return;
        }
        benchmark::DoNotOptimize(reading.record.size());
    }
    state.counters["members"] = static_cast<double>(members);
    state.SetBytesProcessed(state.iterations() * state.range(0));
}
BENCHMARK(readManyMembers)
    ->RangeMultiplier(4)
    ->Range(16 << 10, 1 << 20)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
