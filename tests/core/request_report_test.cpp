// One report per request: what each way a request can end reports, which box it asks for, and
// the words it carries; and the rows that word the speech client's, the probe's and the typed
// line's problems.
#include "core/request_report.h"
#include "core/request_texts.h"
#include "core/speech_to_exp.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace tarnivo {
namespace {

// Facts with a speech client's error and nothing else set. The flag matters as much as the code:
// DeviceFailed with false must ask for the Recording box, with true for no box.
RequestFacts speechFacts(SpeechErrorCode code, bool duringRecognition) {
    RequestFacts facts;
    SpeechErrorReport error;
    error.code = code;
    error.duringRecognition = duringRecognition;
    facts.speechError = error;
    return facts;
}

// How each request ends, and its box: a failure of the speech client has its box only before
// recognition, and the first stage that failed decides.
TEST(RequestReport, EachEndingAndItsBox) {
    struct Case {
        const char* name;
        RequestFacts facts;
        RequestEnd end;
        std::optional<ErrorKind> box;
    };
    RequestFacts noConnection;
    noConnection.probeFailure = ProbeFailure::Refused;
    RequestFacts badAddress;
    badAddress.badServiceAddress = true;
    // Two causes at once. The same ServiceFailed error without the stop is a row of its own and
    // ends as ServiceFailed, so this row shows that cancelled takes precedence over the error.
    RequestFacts cancelledWhileFailing = speechFacts(SpeechErrorCode::ServiceFailed, true);
    cancelledWhileFailing.cancelled = true;
    RequestFacts internalBefore;
    internalBefore.internal = true;
    // Differs from internalBefore in recognising alone. Both must end as Internal, but once
    // recognition is under way no box may be asked for.
    RequestFacts internalDuring = internalBefore;
    internalDuring.recognising = true;
    RequestFacts result;
    result.outcome = CalculationResult{"2+3", Number(5)};
    RequestFacts noResult;
    // The expression was read but has no value. Of the five outcomes built here, this is the one
    // expected with a box.
    noResult.outcome = NoResult{"5/0", {}, FailureReason::DivisionByZero};
    RequestFacts notACalculation;
    notACalculation.outcome = TranslationFailure{FailureReason::UnreadableNumber};
    RequestFacts unclear;
    unclear.outcome = NotUnderstood{{"hello"}};
    RequestFacts refused;
    refused.outcome = Refused{TypedRefusal::TooLong};

    // The last row passes untouched facts: with no failure, stop or outcome recorded, the report
    // must still end as Internal with its box, not as a success. Before recognition, DeviceFailed
    // and BadAudioFile share one end and one box, so these two fields don't tell them apart.
    const Case cases[] = {
        {"a result", result, RequestEnd::Result, std::nullopt},
        {"no result", noResult, RequestEnd::NoResult, ErrorKind::Math},
        {"no calculation", notACalculation, RequestEnd::NotACalculation, std::nullopt},
        {"words not understood", unclear, RequestEnd::WordsNotUnderstood, std::nullopt},
        {"refused", refused, RequestEnd::Refused, std::nullopt},
        {"no connection", noConnection, RequestEnd::NoConnection, ErrorKind::Connection},
        {"bad service address", badAddress, RequestEnd::ServiceFailed, ErrorKind::ServiceAddress},
        {"no microphone", speechFacts(SpeechErrorCode::NoMicrophone, false),
         RequestEnd::NoMicrophone, ErrorKind::Microphone},
        {"device failed", speechFacts(SpeechErrorCode::DeviceFailed, false),
         RequestEnd::RecordingFailed, ErrorKind::Recording},
        {"bad audio file", speechFacts(SpeechErrorCode::BadAudioFile, false),
         RequestEnd::RecordingFailed, ErrorKind::Recording},
        {"nobody spoke", speechFacts(SpeechErrorCode::NoPhraseStarted, false), RequestEnd::NoSpeech,
         ErrorKind::NoSpeech},
        {"device failed while sending", speechFacts(SpeechErrorCode::DeviceFailed, true),
         RequestEnd::RecordingFailed, std::nullopt},
        {"speech not understood", speechFacts(SpeechErrorCode::NotUnderstood, true),
         RequestEnd::NotUnderstood, std::nullopt},
        {"service failed", speechFacts(SpeechErrorCode::ServiceFailed, true),
         RequestEnd::ServiceFailed, std::nullopt},
        {"speech cancelled", speechFacts(SpeechErrorCode::Cancelled, false), RequestEnd::Cancelled,
         std::nullopt},
        {"a stop wins over the failure it caused", cancelledWhileFailing, RequestEnd::Cancelled,
         std::nullopt},
        {"unforeseen before recognition", internalBefore, RequestEnd::Internal,
         ErrorKind::Internal},
        {"unforeseen during recognition", internalDuring, RequestEnd::Internal, std::nullopt},
        {"nothing came of it", RequestFacts{}, RequestEnd::Internal, ErrorKind::Internal},
    };
    for (const auto& c : cases) {
        // The checks below print values but not the row; the trace adds its name to any that
        // fails.
        SCOPED_TRACE(c.name);
        const RequestReport report = reportRequest(c.facts);
        EXPECT_EQ(report.end, c.end);
        EXPECT_EQ(report.box, c.box);
        // ok() and a held result must agree with the end in both directions: for 5/0 the problem
        // was read, yet ok() is false and result is empty.
        EXPECT_EQ(report.ok(), c.end == RequestEnd::Result);
        EXPECT_EQ(report.result.has_value(), c.end == RequestEnd::Result);
    }
}

// The words, the reason and where an expression breaks travel in the report, from the
// translator's own outcomes.
TEST(RequestReport, CarriesTheWordsAndTheReason) {
    // হ্যালো carries no arithmetic: left out, and told.
    const RequestReport leftOut = reportRequest(SpeechToExp("পাঁচ ভাগ শূন্য হ্যালো", Number(0)));
    EXPECT_EQ(leftOut.end, RequestEnd::NoResult);
    EXPECT_EQ(leftOut.exp, "5/0");
    EXPECT_EQ(leftOut.reason, FailureReason::DivisionByZero);
    EXPECT_EQ(leftOut.leftOut, SkippedWords{"হ্যালো"});

    // জোগ is read as যোগ, giving 2+3 and the value 5. The replaced word goes to assumed as a pair,
    // as said and as read, and must not turn up in leftOut, which holds the filler alone.
    const RequestReport result = reportRequest(SpeechToExp("দুই জোগ তিন হ্যালো", Number(0)));
    ASSERT_TRUE(result.result.has_value());
    EXPECT_EQ(result.result->res, Number(5));
    EXPECT_EQ(result.leftOut, SkippedWords{"হ্যালো"});
    EXPECT_EQ(result.result->assumed, (AssumedWords{{"জোগ", "যোগ"}}));

    // Seven times, with nothing to multiply by. The word is kept as it was said, not as the symbol
    // *.
    const RequestReport missing = reportRequest(SpeechToExp("সাত গুণ", Number(0)));
    EXPECT_EQ(missing.end, RequestEnd::NotACalculation);
    EXPECT_EQ(missing.reason, FailureReason::MissingNumber);
    EXPECT_EQ(missing.failureWord, "গুণ");

    const RequestReport unclear = reportRequest(SpeechToExp("hello world", Number(0)));
    EXPECT_EQ(unclear.notUnderstood, (SkippedWords{"hello", "world"}));
    EXPECT_FALSE(unclear.reason.has_value());

    // "(2+3" has four characters, at 0 to 3, so position 4 is one past the last: the problem
    // breaks where the text ends with the parenthesis still open.
    const RequestReport malformed = reportRequest(SolveTypedProblem("(2+3", Number(0)));
    EXPECT_EQ(malformed.reason, FailureReason::Malformed);
    EXPECT_EQ(malformed.position, 4u);

    const RequestReport refused = reportRequest(SolveTypedProblem("(দুই যোগ তিন)", Number(0)));
    EXPECT_EQ(refused.refusal, TypedRefusal::WordsInParentheses);
}

// A code names one row of its table: a row added with a code already taken fails here, naming
// both.
TEST(RequestTexts, EveryCodeNamesOneRow) {
    // Generic, so that it takes tables of different row types, with codeOf picking the text that
    // must be unique. seen is made anew on each call, so a code may recur in another table.
    const auto unique = [](const char* table, auto rows, auto codeOf) {
        std::map<std::string, std::size_t> seen;
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const std::string code(codeOf(rows[k]));
            EXPECT_FALSE(code.empty()) << table << " row " << k;
            // emplace leaves an existing entry alone and returns it with added false. For a code
            // in rows 2 and 5, at->second is 2 and k is 5, so the message names both.
            const auto [at, added] = seen.emplace(code, k);
            EXPECT_TRUE(added) << table << ": \"" << code << "\" in rows " << at->second << " and "
                               << k;
        }
    };
    unique("speech errors", speechErrorTexts(), [](const auto& r) { return r.name; });
    unique("service lines", serviceLineTexts(), [](const auto& r) { return r.code; });
    unique("device lines", deviceLineTexts(), [](const auto& r) { return r.code; });
    unique("probe failures", probeFailureTexts(), [](const auto& r) { return r.code; });
    unique("typed refusals", typedRefusalTexts(), [](const auto& r) { return r.code; });
}

// The service's HTTP answers are told apart by their status; a 429 with a time says when.
TEST(RequestTexts, HttpStatusesPickTheirLine) {
    struct Case {
        long status;
        double seconds;
        ServiceLine line;
    };
    // The time changes the line for 429 alone here: 503 with 5 seconds gets the same line as 500
    // with none.
    const Case cases[] = {
        {401, 0, ServiceLine::KeyRefused},      {403, 0, ServiceLine::KeyRefused},
        {429, 0, ServiceLine::TooManyRequests}, {429, 30, ServiceLine::TooManyRequestsWait},
        {500, 0, ServiceLine::ServiceTrouble},  {503, 5, ServiceLine::ServiceTrouble},
        {404, 0, ServiceLine::RequestRefused},  {400, 0, ServiceLine::RequestRefused},
    };
    for (const auto& c : cases) {
        // A new report for each row, so that no status or time carries over from the row before.
        SpeechErrorReport error;
        error.service = ServiceProblemCode::HttpStatus;
        error.httpStatus = c.status;
        error.seconds = c.seconds;
        EXPECT_EQ(serviceLineFor(error), c.line) << c.status << " " << c.seconds;
    }
}

} // namespace
} // namespace tarnivo
