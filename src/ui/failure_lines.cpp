/*
 * Composes the Bengali one-line explanations for failures of the microphone, the internet probe
 * and the speech service. Each public function switches on the problem in its argument and joins
 * fixed phrases with details such as a device name, a number of seconds or an HTTP status.
 * Problems without a wording of their own leave the switch and get the general sentence at the
 * end. The functions keep no state between calls and only return text.
 */
#include "ui/failure_lines.h"

#include "core/conversions.h"
#include "core/display_text.h"

#include <chrono>
#include <string>

namespace tarnivo {

namespace {

// Tells the user that the sum can be typed instead. It ends the lines for no microphone found, no
// internet, and a service that is not found or refuses the connection.
const QString kTypeInstead = QStringLiteral("নিচের ঘরে অঙ্কটি লিখেও হিসাব করা যায়।");

// A number as the window writes it: Bengali digits.
QString bengali(const std::string& ascii) {
    return QString::fromStdString(BengalizeNumber(ascii));
}

// Seconds as few digits as they need: 15, 2.5.
QString seconds(double value) {
    // Three significant digits without trailing zeros: 10.0 is written as 10 and 12.34 as 12.3,
    // then turned into Bengali digits.
    return bengali(QString::number(value, 'g', 3).toStdString());
}

// A device's name as the user reads it: control characters visible, a long one shortened.
QString deviceName(const std::string& name) {
    // Shortening comes first, so the cut is made in the raw name and not inside the visible form
    // of a control character.
    return QStringLiteral("“") + QString::fromStdString(visibleControls(shortenForDisplay(name))) +
           QStringLiteral("”");
}

} // namespace

QString microphoneLine(const speech::Error& error) {
    using speech::DeviceProblem;
    // The name brings its own trailing space, so a missing name leaves no double space in the
    // sentence.
    const QString name = error.deviceName.empty() ? QString() : deviceName(error.deviceName) + ' ';
    switch (error.deviceProblem) {
    case DeviceProblem::NoneFound:
        return QStringLiteral("কোনো মাইক্রোফোন পাওয়া যায়নি। ") + kTypeInstead;
    case DeviceProblem::Busy:
        return QStringLiteral("মাইক্রোফোন ") + name +
               QStringLiteral("চালু করা যায়নি; হয়তো অন্য কোনো প্রোগ্রাম এটি ব্যবহার করছে।");
    case DeviceProblem::StoppedWorking:
        return QStringLiteral("রেকর্ড করার সময় মাইক্রোফোন ") + name +
               QStringLiteral("কাজ করা বন্ধ করেছে; আবার চেষ্টা করুন।");
    case DeviceProblem::Other:
        break;
    }
    // With no known cause, the kind alone decides: NoMicrophone means it did not open, and another
    // kind is told as a failed recording.
    return error.kind == speech::ErrorKind::NoMicrophone
               ? QStringLiteral("মাইক্রোফোন চালু করা যায়নি।")
               : QStringLiteral("মাইক্রোফোন থেকে রেকর্ড করা যায়নি।");
}

QString noConnectionLine(ProbeFailure failure) {
    QString why;
    switch (failure) {
    case ProbeFailure::Refused:
        why = QStringLiteral(" (সংযোগ ফিরিয়ে দেওয়া হয়েছে)");
        break;
    case ProbeFailure::TimedOut:
    case ProbeFailure::LookupTimedOut:
        // Converting to a double keeps fractions of a second: a timeout of 1500 ms would read as
        // 1.5.
        why = QStringLiteral(" (") + seconds(std::chrono::duration<double>(kProbeTimeout).count()) +
              QStringLiteral(" সেকেন্ডে সাড়া মেলেনি)");
        break;
    case ProbeFailure::NameNotFound:
        why = QStringLiteral(" (ঠিকানাটি খুঁজে পাওয়া যায়নি)");
        break;
    case ProbeFailure::NoHost:
    case ProbeFailure::BadPort:
        why = QStringLiteral(" (পরীক্ষার ঠিকানাটি ঠিক নেই)");
        break;
    // The reason stays empty, so the sentence is shown without brackets.
    case ProbeFailure::None:
    case ProbeFailure::Other:
        break;
    }
    // Short enough for the pane at any scale: the box has said that speech needs the internet.
    return QStringLiteral("ইন্টারনেটে সংযোগ পাওয়া যায়নি") + why + QStringLiteral("। ") +
           kTypeInstead;
}

QString serviceFailureLine(const speech::Error& error) {
    using speech::ServiceProblem;
    switch (error.problem) {
    case ServiceProblem::NotFound:
        return QStringLiteral("কথা চেনার সার্ভিসটি খুঁজে পাওয়া যায়নি; ইন্টারনেট সংযোগ দেখুন। ") +
               kTypeInstead;
    case ServiceProblem::Refused:
        return QStringLiteral("কথা চেনার সার্ভিসে পৌঁছানো যায়নি, সংযোগ ফিরিয়ে দেওয়া হয়েছে। ") +
               kTypeInstead;
    case ServiceProblem::NoConnectionInTime:
        // Here error.seconds is the time waited in vain; for HTTP 429 below it is the time to wait
        // before the next try.
        return seconds(error.seconds) +
               QStringLiteral(" সেকেন্ডে কথা চেনার সার্ভিসের সাথে সংযোগ হয়নি; ইন্টারনেট সংযোগ "
                              "দেখুন।");
    case ServiceProblem::TooSlow:
        return QStringLiteral("কথা চেনার সার্ভিস ") + seconds(error.seconds) +
               QStringLiteral(" সেকেন্ডেও উত্তর দেয়নি; একটু পরে আবার চেষ্টা করুন।");
    case ServiceProblem::BrokeOff:
        return QStringLiteral("উত্তর আসার আগেই কথা চেনার সার্ভিসের সংযোগ ভেঙে গেছে; আবার চেষ্টা "
                              "করুন।");
    case ServiceProblem::Insecure:
        return QStringLiteral("কথা চেনার সার্ভিসের সাথে নিরাপদ সংযোগ করা যায়নি।");
    case ServiceProblem::HttpStatus: {
        const QString status =
            QStringLiteral(" (HTTP ") + bengali(std::to_string(error.httpStatus)) + ')';
        // The tests run from the special to the general. A 429 names the wait when error.seconds
        // is above 0 and otherwise says "a little later"; 503 gets the line for 500 and up, and
        // 404 reaches the last return.
        if (error.httpStatus == 401 || error.httpStatus == 403)
            return QStringLiteral("কথা চেনার সার্ভিস চাবিটি (key) গ্রহণ করেনি") + status +
                   QStringLiteral("; সেটিংসের চাবিটি দেখুন।");
        if (error.httpStatus == 429 && error.seconds > 0)
            return QStringLiteral("কথা চেনার সার্ভিস এখন অনেক অনুরোধ পাচ্ছে") + status +
                   QStringLiteral("; ") + seconds(error.seconds) +
                   QStringLiteral(" সেকেন্ড পরে আবার চেষ্টা করুন।");
        if (error.httpStatus == 429)
            return QStringLiteral("কথা চেনার সার্ভিস এখন অনেক অনুরোধ পাচ্ছে") + status +
                   QStringLiteral("; একটু পরে আবার চেষ্টা করুন।");
        if (error.httpStatus >= 500)
            return QStringLiteral("কথা চেনার সার্ভিসে সমস্যা হয়েছে") + status +
                   QStringLiteral("; একটু পরে আবার চেষ্টা করুন।");
        return QStringLiteral("কথা চেনার সার্ভিস অনুরোধটি ফিরিয়ে দিয়েছে") + status +
               QStringLiteral("।");
    }
    case ServiceProblem::Unexpected:
        return QStringLiteral("কথা চেনার সার্ভিসের উত্তর পড়া যায়নি।");
    case ServiceProblem::Other:
        break;
    }
    return QStringLiteral("সার্ভিসের সাথে যোগাযোগ করা যায়নি।");
}

} // namespace tarnivo
