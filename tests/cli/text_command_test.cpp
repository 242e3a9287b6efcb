// The text command in-process: answers pushed out once at the end when nobody watches, and
// line by line when someone does.
#include "cli/text_command.h"

#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>

namespace tarnivo::cli {
namespace {

// Keeps what is written and counts how often it is pushed out.
class CountingBuffer : public std::stringbuf {
public:
    int flushes = 0;

protected:
    int sync() override {
        ++flushes;
        return std::stringbuf::sync();
    }
};

TEST(TextCommand, FlushesOnlyAtTheEndUnlessEveryLineIsWatched) {
    std::string input;
    for (int k = 0; k < 100; ++k) {
        input += "দুই যোগ তিন\n";
    }
    for (const bool eachLine : {false, true}) {
        std::istringstream in(input);
        CountingBuffer out;
        std::ostream outStream(&out);
        std::ostringstream err;
        Options options;
        options.json = true;
        EXPECT_EQ(runTextCommand(options, in, outStream, err, eachLine), 0);
        EXPECT_EQ(out.flushes, eachLine ? 101 : 1) << eachLine;
        EXPECT_EQ(out.str().size(),
                  100 * std::string("{\"outcome\":\"result\",\"exp\":\"2+3\","
                                    "\"value\":\"5\",\"kind\":\"whole\",\"skipped\":[]}\n")
                            .size());
    }
}

} // namespace
} // namespace tarnivo::cli
