// The lines that tell why the speech service failed: each problem its own, with the status or
// the time that ended it in Bengali digits.
#include "ui/failure_lines.h"

#include <gtest/gtest.h>

namespace tarnivo {
namespace {

using speech::ServiceProblem;

TEST(FailureLines, EachServiceProblemSaysWhy) {
    struct Case {
        ServiceProblem problem;
        long status;
        double seconds;
        const char* line;
    };
    const Case cases[] = {
        {ServiceProblem::TooSlow, 0, 15.0,
         "কথা চেনার সার্ভিস ১৫ সেকেন্ডেও উত্তর দেয়নি; একটু পরে আবার চেষ্টা করুন।"},
        {ServiceProblem::NoConnectionInTime, 0, 2.5,
         "২.৫ সেকেন্ডেও কথা চেনার সার্ভিসের সাথে সংযোগ হয়নি; ইন্টারনেট সংযোগ ঠিক আছে কি না দেখুন।"},
        {ServiceProblem::HttpStatus, 401, 0,
         "কথা চেনার সার্ভিস চাবিটি (key) গ্রহণ করেনি (HTTP ৪০১); সেটিংসে চাবিটি ঠিক আছে কি না দেখুন।"},
        {ServiceProblem::HttpStatus, 429, 0,
         "কথা চেনার সার্ভিস এখন আর অনুরোধ নিচ্ছে না (HTTP ৪২৯); একটু পরে আবার চেষ্টা করুন।"},
        {ServiceProblem::HttpStatus, 429, 30,
         "কথা চেনার সার্ভিস এখন আর অনুরোধ নিচ্ছে না (HTTP ৪২৯); ৩০ সেকেন্ড পরে আবার চেষ্টা করুন।"},
        {ServiceProblem::HttpStatus, 404, 0, "কথা চেনার সার্ভিস অনুরোধটি গ্রহণ করেনি (HTTP ৪০৪)।"},
        {ServiceProblem::BrokeOff, 0, 0,
         "উত্তর আসার আগেই কথা চেনার সার্ভিসের সাথে সংযোগ কেটে গেছে; আবার চেষ্টা করুন।"},
        {ServiceProblem::Other, 0, 0, "সার্ভিসের সাথে যোগাযোগ করা যায়নি।"},
        // Where the line is shown, nothing says where a problem can be typed: the settings
        // dialog's trial has no problem line (the window adds it).
        {ServiceProblem::Refused, 0, 0, "কথা চেনার সার্ভিসে পৌঁছানো যায়নি: সার্ভার সংযোগ গ্রহণ করেনি।"},
    };
    for (const auto& c : cases) {
        const speech::Error error{speech::ErrorKind::ServiceFailed, "", c.problem, c.status,
                                  c.seconds};
        EXPECT_EQ(serviceFailureLine(error).toStdString(), c.line);
    }
}

// The microphone's problem, with its name where known (control characters made visible).
TEST(FailureLines, TheMicrophoneSaysWhatWentWrong) {
    struct Case {
        speech::ErrorKind kind;
        speech::DeviceProblem problem;
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {speech::ErrorKind::NoMicrophone, speech::DeviceProblem::NoneFound, "",
         "কোনো মাইক্রোফোন পাওয়া যায়নি।"},
        {speech::ErrorKind::NoMicrophone, speech::DeviceProblem::Busy, "USB Mic\x1b",
         "মাইক্রোফোন “USB Mic\u241B” চালু করা যায়নি; হয়তো অন্য কোনো প্রোগ্রাম এটি ব্যবহার করছে।"},
        {speech::ErrorKind::DeviceFailed, speech::DeviceProblem::StoppedWorking, "",
         "রেকর্ড করার মাঝপথে মাইক্রোফোন বন্ধ হয়ে গেছে; আবার চেষ্টা করুন।"},
        {speech::ErrorKind::DeviceFailed, speech::DeviceProblem::Other, "",
         "মাইক্রোফোন থেকে রেকর্ড করা যায়নি।"},
    };
    for (const auto& c : cases) {
        speech::Error error{c.kind, ""};
        error.deviceProblem = c.problem;
        error.deviceName = c.name;
        EXPECT_EQ(microphoneLine(error).toStdString(), c.line);
    }
}

// Why the probe found no connection, and that a problem can still be typed in the problem
// line, which stands above the result pane that shows the line.
TEST(FailureLines, NoConnectionSaysWhy) {
    const std::pair<ProbeFailure, const char*> cases[] = {
        {ProbeFailure::TimedOut, "ইন্টারনেট সংযোগ পাওয়া যায়নি (৩ সেকেন্ডে সাড়া মেলেনি)। উপরের ঘরে "
                                 "অঙ্কটি লিখেও হিসাব করা যায়।"},
        {ProbeFailure::NameNotFound, "ইন্টারনেট সংযোগ পাওয়া যায়নি (ঠিকানাটি খুঁজে পাওয়া যায়নি)। উপরের "
                                     "ঘরে অঙ্কটি লিখেও হিসাব করা যায়।"},
        {ProbeFailure::Refused, "ইন্টারনেট সংযোগ পাওয়া যায়নি (সার্ভার সংযোগ গ্রহণ করেনি)। উপরের ঘরে "
                                "অঙ্কটি লিখেও হিসাব করা যায়।"},
        {ProbeFailure::Other, "ইন্টারনেট সংযোগ পাওয়া যায়নি। উপরের ঘরে অঙ্কটি লিখেও হিসাব করা যায়।"},
    };
    for (const auto& [failure, line] : cases) {
        EXPECT_EQ(noConnectionLine(failure).toStdString(), line);
    }
}

} // namespace
} // namespace tarnivo
