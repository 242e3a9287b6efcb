// The expression text as the translator writes it, piece by piece: numbers, operators by their
// rows, parentheses and groups. It records as it goes how loosely what it wrote binds (its
// loosest operator outside parentheses) and the operators it ends with, so that a group is put
// in parentheses exactly where the operators beside it need them.
#pragma once

#include "operators.h"

#include <string>
#include <string_view>
#include <utility>

namespace tarnivo {

// A finished text and how it binds as an operand.
struct WrittenGroup {
    std::string text;
    int binding = kAtomBinding;
    const Operator* first = nullptr; // the operator it starts with, as a sign, if any
    std::string run;                 // the symbols of the operators it ends with, if any
    int depth = 0;                   // the parentheses it leaves open (a root group's)
};

class ExpressionWriter {
public:
    // A number text: digits, a decimal literal, a number text form. A minus at its start is a
    // sign, or subtracts when an operand stands before it. `binding` is that of the rest: an
    // operand, unless it holds a group written as it stands.
    void number(std::string_view text, int binding = kAtomBinding);
    // An operator by its row: an infix or prefix one, where it stands deciding whether it is a
    // sign; or a function's name, its "(" to follow.
    void op(const Operator& row);
    void open();
    void close();
    // The comma between a function's arguments: what follows it stands against no operand.
    void separator();
    // A group as it stands, without parentheses.
    void group(const WrittenGroup& g);
    // A group, in parentheses when the operator written before it, or the one `next` that will
    // follow it, would otherwise take its parts. `nextIsOperand`: something other than an
    // operator will be written against it ("(", ")", "."). Neither: the end of the text.
    void group(const WrittenGroup& g, const Operator* next, bool nextIsOperand);
    bool needsParentheses(int binding, const Operator* next, bool nextIsOperand) const;

    const std::string& text() const& { return text_; }
    // The text taken over by a caller done with the writer.
    std::string text() && { return std::move(text_); }
    std::size_t size() const { return text_.size(); }
    // How loosely the text written so far binds as an operand.
    int binding() const;
    WrittenGroup finished() &&;

    // The state at a point of writing, and the way back to it.
    struct Mark {
        std::size_t size;
        int depth;
        int loosest;
        const Operator* first;
        std::string run;
        int runDepth;
        bool operandBeforeRun;
        bool operandLast;
    };
    Mark mark() const;
    void backTo(const Mark& m);

private:
    int runBinding() const;
    void settleRun();
    void bind(int binding) {
        if (depth_ <= 0 && binding < loosest_) {
            loosest_ = binding;
        }
    }

    std::string text_;
    int depth_ = 0;
    int loosest_ = kAtomBinding;      // of what is written, but the run of operators at its end
    const Operator* first_ = nullptr; // the operator the text starts with
    // The symbols of the operators the text ends with, read as the evaluator reads them, each
    // as its row ("***" is "**" and "*"); where they stand, and whether an operand precedes them.
    std::string run_;
    int runDepth_ = 0;
    bool operandBeforeRun_ = false;
    bool operandLast_ = false; // the text ends with an operand or ")"
};

} // namespace tarnivo
