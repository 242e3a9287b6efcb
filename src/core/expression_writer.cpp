#include "expression_writer.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <vector>

namespace tarnivo {

namespace {

// The infix and prefix rows by the first and by the last byte of their symbols, in table
// order: a run is read at every number written, and most rows cannot fit where it starts.
struct SymbolRows {
    std::array<std::vector<const Operator*>, 256> byFirst;
    std::array<std::vector<const Operator*>, 256> byLast;
};

const SymbolRows& symbolRows() {
    static const SymbolRows rows = [] {
        SymbolRows out;
        for (const auto& op : kOperators) {
            if (op.fixity != Fixity::Function && !op.symbol.empty()) {
                out.byFirst[static_cast<unsigned char>(op.symbol.front())].push_back(&op);
                out.byLast[static_cast<unsigned char>(op.symbol.back())].push_back(&op);
            }
        }
        return out;
    }();
    return rows;
}

// The infix or prefix row with the longest symbol that `rest` starts with (or ends with); of
// rows with symbols as long, the first.
const Operator* longestSymbol(std::string_view rest, bool atEnd) {
    if (rest.empty()) {
        return nullptr;
    }
    const SymbolRows& rows = symbolRows();
    const auto& candidates = atEnd ? rows.byLast[static_cast<unsigned char>(rest.back())]
                                   : rows.byFirst[static_cast<unsigned char>(rest.front())];
    const Operator* found = nullptr;
    for (const Operator* op : candidates) {
        const bool fits = atEnd ? rest.ends_with(op->symbol) : rest.starts_with(op->symbol);
        if (fits && (found == nullptr || op->symbol.size() > found->symbol.size())) {
            found = op;
        }
    }
    return found;
}

// asSign(op), found once for every row: a run is read at every number written.
const Operator& signOf(const Operator& op) {
    static const auto signs = [] {
        std::array<const Operator*, std::size(kOperators)> out{};
        for (std::size_t k = 0; k < out.size(); ++k) {
            out[k] = &asSign(kOperators[k]);
        }
        return out;
    }();
    return *signs[static_cast<std::size_t>(&op - kOperators)];
}

} // namespace

// The loosest operator of the run: the first a sign unless an operand stands before it, the
// others signs.
int ExpressionWriter::runBinding() const {
    int loosest = kAtomBinding;
    bool operandBefore = operandBeforeRun_;
    for (std::string_view rest = run_; !rest.empty();) {
        const Operator* row = longestSymbol(rest, false);
        const Operator& read = operandBefore ? *row : signOf(*row);
        loosest = std::min(loosest, read.precedence);
        operandBefore = false;
        rest.remove_prefix(row->symbol.size());
    }
    return loosest;
}

void ExpressionWriter::settleRun() {
    if (!run_.empty() && runDepth_ <= 0) {
        loosest_ = std::min(loosest_, runBinding());
    }
    run_.clear();
}

void ExpressionWriter::number(std::string_view text, int binding) {
    const std::string_view minus = ops::minus->symbol;
    if (text.size() > minus.size() && text.starts_with(minus)) {
        op(*ops::minus);
        text.remove_prefix(minus.size());
    }
    settleRun();
    text_ += text;
    bind(binding);
    operandLast_ = true;
}

void ExpressionWriter::op(const Operator& row) {
    if (row.fixity == Fixity::Function) { // a name: an operand to what stands before it
        settleRun();
        text_ += row.symbol;
        operandLast_ = true;
        return;
    }
    if (text_.empty()) {
        first_ = &asSign(row);
    }
    if (run_.empty()) {
        operandBeforeRun_ = operandLast_;
        runDepth_ = depth_;
    }
    text_ += row.symbol;
    run_ += row.symbol;
    operandLast_ = false;
}

void ExpressionWriter::open() {
    settleRun();
    text_ += '(';
    ++depth_;
    operandLast_ = false;
}

void ExpressionWriter::close() {
    settleRun();
    text_ += ')';
    --depth_;
    operandLast_ = true;
}

void ExpressionWriter::separator() {
    settleRun();
    text_ += ',';
    operandLast_ = false;
}

void ExpressionWriter::group(const WrittenGroup& g) {
    if (g.first != nullptr && operandLast_) { // its sign subtracts from what stands before it
        const Operator* infix = findOperator(g.first->symbol, Fixity::Infix);
        bind(infix != nullptr ? infix->precedence : g.first->precedence);
    }
    if (text_.empty()) {
        first_ = g.first;
    }
    settleRun();
    text_ += g.text;
    bind(g.binding);
    depth_ += g.depth;
    if (!g.run.empty()) { // the text goes on with its operators: 5- then *
        run_ = g.run;
        runDepth_ = depth_;
        operandBeforeRun_ = g.text.size() > g.run.size();
        operandLast_ = false;
    } else {
        operandLast_ = !g.text.empty() || operandLast_;
    }
}

bool ExpressionWriter::needsParentheses(int binding, const Operator* next,
                                        bool nextIsOperand) const {
    // The operator before takes only a group that binds at least as tightly as its right
    // operand may; the one after, as its left operand may (2**-3, but (2+3)**2).
    const Operator* before = run_.empty() ? nullptr : longestSymbol(run_, true);
    bool needs = before != nullptr && binding < before->rightBinding;
    // Right after a number, a group keeps its parentheses: written plain, the two would be
    // read as one number (500 then (200+300) as 500200+300).
    needs = needs || (operandLast_ && run_.empty());
    if (next != nullptr) {
        needs = needs || binding < next->precedence;
    } else if (nextIsOperand) {
        needs = needs || binding != kAtomBinding; // anything written against it
    }
    return needs;
}

void ExpressionWriter::group(const WrittenGroup& g, const Operator* next, bool nextIsOperand) {
    if (needsParentheses(g.binding, next, nextIsOperand)) {
        open();
        text_ += g.text;
        depth_ += g.depth;
        close();
    } else {
        group(g);
    }
}

int ExpressionWriter::binding() const {
    return !run_.empty() && runDepth_ <= 0 ? std::min(loosest_, runBinding()) : loosest_;
}

WrittenGroup ExpressionWriter::finished() && {
    const int loosest = binding();
    return {std::move(text_), loosest, first_, std::move(run_), depth_};
}

ExpressionWriter::Mark ExpressionWriter::mark() const {
    return {text_.size(), depth_,    loosest_,          first_,
            run_,         runDepth_, operandBeforeRun_, operandLast_};
}

void ExpressionWriter::backTo(const Mark& m) {
    text_.resize(m.size);
    depth_ = m.depth;
    loosest_ = m.loosest;
    first_ = m.first;
    run_ = m.run;
    runDepth_ = m.runDepth;
    operandBeforeRun_ = m.operandBeforeRun;
    operandLast_ = m.operandLast;
}

} // namespace tarnivo
