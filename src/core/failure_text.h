// The words for each failure reason: a stable ASCII code for programs (tarnivo-calc --json),
// a plain Bengali line for the user, and an English phrase for tarnivo-calc's messages.
#pragma once

#include "failure.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tarnivo {

struct FailureText {
    FailureReason reason;
    std::string_view code;    // stable, lower-case ASCII: "division-by-zero"
    std::string_view bengali; // what went wrong, and what to do where that helps
    std::string_view english; // a phrase that follows "cannot be calculated: "
};

const FailureText& failureText(FailureReason reason);

// Every row, in the order of the enum.
std::span<const FailureText> failureTexts();

// The line of a MissingNumber failure that names the operator word the problem ends after:
// "অঙ্কটা “গুণ”-এর পরে শেষ হয়ে গেছে…", or in English "the problem ends after গুণ".
std::string missingNumberLine(std::string_view word, bool bengali);

// The reason whose code this is; nothing for any other text.
std::optional<FailureReason> failureFromCode(std::string_view code);

} // namespace tarnivo
