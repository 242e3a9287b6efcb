#include "sentence_forms.h"

#include "dictionaries.h"
#include "operators.h"

#include <algorithm>
#include <array>
#include <optional>

namespace tarnivo {

namespace {

enum class ElementKind {
    Operand,  // a number, or a form already rewritten
    Operator, // an operator word
    Form,     // a form word waiting for its form
    Passive,  // a filler or a word not known: passed on, invisible to the forms
};

struct Element {
    ElementKind kind = ElementKind::Passive;
    std::vector<Token> tokens;
    Case role = Case::None;         // of an operand
    FormWord form = FormWord::None; // of a form word
    const Operator* op = nullptr;   // of an operator
    const WordRow* row = nullptr;   // of a form word
    bool binary = false;            // an operator between two numbers (not √ or a root word)
    std::size_t depth = 0;          // groups inside groups in its tokens

    const Token& token() const { return tokens.front(); }
};

Token made(TokenKind kind, std::string_view text = {}, const Operator* op = nullptr) {
    Token t;
    t.kind = kind;
    t.text = text;
    t.op = op;
    return t;
}

const Token kOpen = made(TokenKind::Open);
const Token kClose = made(TokenKind::Close);

// The rewritten form: its operands grouped, joined by operators and numbers.
class Rewrite {
public:
    Rewrite& group(const Element& operand) {
        out_.depth = std::max(out_.depth, operand.depth + 1);
        out_.tokens.push_back(kOpen);
        out_.tokens.insert(out_.tokens.end(), operand.tokens.begin(), operand.tokens.end());
        out_.tokens.push_back(kClose);
        return *this;
    }
    Rewrite& op(const Operator* op) {
        out_.tokens.push_back(made(TokenKind::Operator, {}, op));
        return *this;
    }
    Rewrite& open() {
        out_.tokens.push_back(kOpen);
        return *this;
    }
    Rewrite& close() {
        out_.tokens.push_back(kClose);
        return *this;
    }
    Rewrite& number(std::string_view digits) {
        out_.tokens.push_back(made(TokenKind::Numeric, digits));
        return *this;
    }
    Rewrite& number(int value) {
        Token t = made(TokenKind::NumberWord);
        t.value = value;
        out_.tokens.push_back(t);
        return *this;
    }
    // The form is one number: a group, so that the operators around it cannot take its parts
    // (দশ ভাগ পাঁচের দ্বিগুণ is 10 ÷ 10).
    Element done(Case role = Case::None) {
        out_.tokens.insert(out_.tokens.begin(), kOpen);
        out_.tokens.push_back(kClose);
        out_.depth += 1;
        out_.kind = ElementKind::Operand;
        out_.role = role;
        return std::move(out_);
    }

private:
    Element out_;
};

class Forms {
public:
    void push(const Piece& p);
    InfixOutcome finish();

private:
    // The k-th element from the top that the forms see (0: the top), as an index.
    std::optional<std::size_t> nth(std::size_t k) const {
        for (std::size_t i = stack_.size(); i-- > 0;) {
            if (stack_[i].kind != ElementKind::Passive && k-- == 0) {
                return i;
            }
        }
        return std::nullopt;
    }
    // The k-th element from the top when it is of `kind`.
    const Element* at(std::size_t k, ElementKind kind) const {
        const auto i = nth(k);
        return i && stack_[*i].kind == kind ? &stack_[*i] : nullptr;
    }
    const Element* form(std::size_t k, FormWord f) const {
        const Element* e = at(k, ElementKind::Form);
        return e && e->form == f ? e : nullptr;
    }
    const Element* operand(std::size_t k, std::optional<Case> role = std::nullopt) const {
        const Element* e = at(k, ElementKind::Operand);
        return e && (!role || e->role == *role) ? e : nullptr;
    }

    // The top `count` elements that the forms see become `rewritten`; the fillers among them
    // follow it. A word not known among them leaves them as they are: what it meant there
    // cannot be guessed.
    bool replaceTop(std::size_t count, Element rewritten);
    bool reduce();
    bool reduceRoot(const Element& top);
    bool reduceForm(const Element& top);
    bool reduceOperatorLast(const Element& top);
    void settle();
    void timesBeforeRoot();

    std::vector<Element> stack_;
    // The stacks outside the parentheses open: a parenthesized part is one number to them.
    std::vector<std::vector<Element>> outside_;
    SkippedWords unclear_; // case endings no form took, found inside parentheses
    bool tooDeep_ = false;
};

bool Forms::replaceTop(std::size_t count, Element rewritten) {
    const std::size_t from = *nth(count - 1);
    for (std::size_t i = from; i < stack_.size(); ++i) {
        if (stack_[i].kind == ElementKind::Passive &&
            stack_[i].token().kind == TokenKind::Unknown) {
            return false;
        }
    }
    std::vector<Element> passed;
    for (std::size_t i = from; i < stack_.size(); ++i) {
        if (stack_[i].kind == ElementKind::Passive) {
            passed.push_back(std::move(stack_[i]));
        }
    }
    stack_.resize(from);
    tooDeep_ = tooDeep_ || rewritten.depth > kMaxGroupDepth;
    stack_.push_back(std::move(rewritten));
    for (auto& e : passed) {
        stack_.push_back(std::move(e));
    }
    return true;
}

// Rewrites the form that the top element completes, if any: a square root after its number,
// a form word after its number, or an operator said last, after both numbers.
bool Forms::reduce() {
    const Element& top = stack_[*nth(0)];
    if (top.kind == ElementKind::Operator && top.op->opens == Opens::SquareRootGroup) {
        return reduceRoot(top);
    }
    if (top.kind == ElementKind::Form) {
        return reduceForm(top);
    }
    if (top.kind == ElementKind::Operator && top.binary) {
        return reduceOperatorLast(top);
    }
    return false;
}

bool Forms::reduceRoot(const Element& top) {
    const Element* a = operand(1, Case::Of); // নয়ের বর্গমূল
    if (!a && top.role != Case::None) { // নয় বর্গমূলের দ্বিগুণ
        a = operand(1, Case::None);
    }
    if (!a) {
        return false;
    }
    Rewrite r;
    r.op(top.op).group(*a);
    return replaceTop(2, r.done(top.role));
}

bool Forms::reduceForm(const Element& top) {
    const Element* a = operand(1);
    switch (top.form) {
    case FormWord::OnNumber: { // পাঁচের বর্গ, আটের ঘনমূল, দশের অর্ধেক: the number, then its row
        if (!a || a->role == Case::Object) {
            return false;
        }
        const WordRow& row = *top.row;
        Rewrite r;
        r.group(*a).op(row.op);
        if (row.denominator == 1) {
            r.number(row.value);
        } else { // 8**(1/3)
            r.open().number(row.value).op(ops::divide).number(row.denominator).close();
        }
        return replaceTop(2, r.done(top.role));
    }
    case FormWord::Percent: { // ৫০০ এর ২০%, or ২০% alone
        if (!a || a->role != Case::None) {
            return false;
        }
        Rewrite r;
        if (const Element* whole = operand(2, Case::Of)) {
            r.group(*whole).op(ops::times).group(*a).op(ops::divide).number("100");
            return replaceTop(3, r.done(top.role));
        }
        r.group(*a).op(ops::divide).number("100");
        return replaceTop(2, r.done(top.role));
    }
    case FormWord::ResultOf: { // পাঁচ ও তিনের গুণফল
        const Element* b = operand(1, Case::Of);
        const Element* first = operand(3);
        if (b && form(2, FormWord::And) && first) {
            Rewrite r;
            r.group(*first).op(top.row->op).group(*b);
            return replaceTop(4, r.done(top.role));
        }
        return false;
    }
    case FormWord::None: // the forms above take their numbers when they come
    case FormWord::From:
    case FormWord::By:
    case FormWord::And:
    case FormWord::With:
    case FormWord::PartsOf:
    case FormWord::Then:
    case FormWord::Equals:
    case FormWord::Of:
    case FormWord::Object:
        return false;
    }
    return false;
}

bool Forms::reduceOperatorLast(const Element& top) {
    const auto rewrite = [&](const Element& a, const Element& b, std::size_t count) {
        Rewrite r;
        r.group(a).op(top.op).group(b);
        return replaceTop(count, r.done(top.role));
    };
    const Element* a = operand(3, Case::Object);
    if (const Element* b = operand(2, Case::None); a && b && form(1, FormWord::By)) {
        return rewrite(*a, *b, 4); // দশকে দুই দিয়ে ভাগ
    }
    const Element* b = operand(1, Case::None);
    if (!b) {
        return false;
    }
    if (a = operand(3); a && top.op == ops::minus && form(2, FormWord::From)) {
        return rewrite(*a, *b, 4); // দশ থেকে পাঁচ বিয়োগ
    }
    if (a = operand(2, Case::Object); a) {
        return rewrite(*a, *b, 3); // দশকে দুই ভাগ
    }
    if (a = operand(3); a && form(2, FormWord::And)) {
        return rewrite(*a, *b, 4); // পাঁচ আর তিন যোগ
    }
    if (a = operand(3, Case::Of); a && form(2, FormWord::With)) {
        return rewrite(*a, *b, 4); // দশের সাথে পাঁচ যোগ
    }
    if (a = operand(2, Case::Of); a && (top.op == ops::power || top.op == ops::times)) {
        return rewrite(*a, *b, 3); // দুইয়ের দশ ঘাত; পাঁচের তিন গুণ
    }
    return false;
}

// An operand that is complete (a word that is no number follows, or it carries a case ending)
// may complete "B ভাগের A".
void Forms::settle() {
    const Element* a = operand(0);
    const Element* b = operand(2);
    if (a && b && form(1, FormWord::PartsOf)) { // চার ভাগের তিন
        Rewrite r;
        r.group(*a).op(ops::divide).group(*b);
        const Case role = a->role;
        replaceTop(3, r.done(role));
    }
}

// A number right before a square root multiplies it: ২√৯ is 2 × √9, ২√(৯) too. Called before
// the root's number is pushed.
void Forms::timesBeforeRoot() {
    const auto root = nth(0);
    if (root && *root + 1 == stack_.size() && stack_[*root].kind == ElementKind::Operator &&
        stack_[*root].op->opens == Opens::SquareRootGroup && operand(1, Case::None)) {
        Element times;
        times.kind = ElementKind::Operator;
        times.op = ops::times;
        times.binary = true;
        times.tokens.push_back(made(TokenKind::Operator, {}, ops::times));
        stack_.insert(stack_.begin() + static_cast<std::ptrdiff_t>(*root), std::move(times));
    }
}

void Forms::push(const Piece& p) {
    if (tooDeep_) {
        return; // refused: nothing more is worth the work
    }
    const Token& t = p.token;
    if (t.kind == TokenKind::Open) { // the reading stage has checked that they balance
        settle();
        outside_.push_back(std::move(stack_));
        stack_.clear();
        tooDeep_ = tooDeep_ || outside_.size() > kMaxGroupDepth;
        return;
    }
    if (t.kind == TokenKind::Close && !outside_.empty()) {
        settle();
        Element group;
        group.kind = ElementKind::Operand;
        group.role = p.role;
        Token open = kOpen;
        open.said = "("; // the user's, not a form's
        group.tokens.push_back(open);
        const Element* previous = nullptr;
        for (const Element& inside : stack_) {
            if (inside.kind == ElementKind::Operand && previous &&
                previous->kind == ElementKind::Operand && previous->role != Case::None) {
                nameWord(unclear_, previous->tokens.back().said); // (দশকে দুই) as 102
            }
            if (inside.kind != ElementKind::Passive) {
                previous = &inside;
            }
            group.tokens.insert(group.tokens.end(), inside.tokens.begin(), inside.tokens.end());
            group.depth = std::max(group.depth, inside.depth + 1);
        }
        group.tokens.push_back(t);
        tooDeep_ = tooDeep_ || group.depth > kMaxGroupDepth;
        stack_ = std::move(outside_.back());
        outside_.pop_back();
        timesBeforeRoot();
        stack_.push_back(std::move(group));
        if (p.role != Case::None) { // (ঋণ পাঁচ)-এর: the group may complete "B ভাগের A"
            settle();
        }
        return;
    }
    if (p.form == FormWord::Of || p.form == FormWord::Object) { // এর, কে written apart
        if (!stack_.empty() && stack_.back().kind == ElementKind::Operand &&
            stack_.back().role == Case::None) {
            stack_.back().role = p.form == FormWord::Of ? Case::Of : Case::Object;
            settle();
            return;
        }
    }
    if (isNumberPart(t.kind) && p.form == FormWord::None) {
        if (!stack_.empty() && stack_.back().kind == ElementKind::Operand &&
            stack_.back().role == Case::None) {
            stack_.back().tokens.push_back(t); // the number goes on: দুই হাজার পাঁচশো
        } else {
            timesBeforeRoot();
            Element e;
            e.kind = ElementKind::Operand;
            e.tokens.push_back(t);
            stack_.push_back(std::move(e));
        }
        if (p.role != Case::None) {
            stack_.back().role = p.role;
            settle();
        }
        return;
    }
    Element e;
    e.tokens.push_back(t);
    e.role = p.role; // বর্গমূলের: the form it completes is a genitive in turn
    if (t.kind == TokenKind::Operator) {
        e.kind = ElementKind::Operator;
        e.op = t.op;
        e.binary = t.op->fixity == Fixity::Infix && t.op->opens == Opens::Nothing;
    } else if (p.form != FormWord::None && p.form != FormWord::Of && p.form != FormWord::Object) {
        e.kind = ElementKind::Form;
        e.form = p.form;
        e.row = p.row;
    } else {
        e.kind = ElementKind::Passive;
        stack_.push_back(std::move(e));
        return;
    }
    settle();
    if (e.form == FormWord::Then) { // all said before is one number
        Element all;
        all.kind = ElementKind::Operand;
        all.tokens.push_back(kOpen);
        for (const Element& before : stack_) {
            all.tokens.insert(all.tokens.end(), before.tokens.begin(), before.tokens.end());
            all.depth = std::max(all.depth, before.depth + 1);
        }
        tooDeep_ = tooDeep_ || all.depth > kMaxGroupDepth;
        all.tokens.push_back(kClose);
        stack_.clear();
        stack_.push_back(std::move(all));
        // তারপর is understood, and nothing more is to be said of it.
        return;
    }
    stack_.push_back(std::move(e));
    reduce(); // what it completes becomes one number, which completes nothing further
}

InfixOutcome Forms::finish() {
    settle();
    if (tooDeep_) {
        return TranslationFailure{FailureReason::NestedTooDeep};
    }
    NotUnderstood unclear{std::move(unclear_)};
    // An operation word left without its numbers: any answer would be wrong.
    const bool operationLeft = std::any_of(stack_.begin(), stack_.end(), [](const Element& e) {
        return e.kind == ElementKind::Form && namesOperation(e.form);
    });
    if (operationLeft) { // named with the words that kept it from its numbers
        for (const Element& e : stack_) {
            if ((e.kind == ElementKind::Form && namesOperation(e.form)) ||
                (e.kind == ElementKind::Passive && e.token().kind == TokenKind::Unknown)) {
                nameWord(unclear.words, e.token().said);
            }
        }
        if (unclear.words.empty()) { // no word to name: nothing is read
            return std::vector<Token>{};
        }
        return unclear;
    }
    std::vector<Token> tokens;
    const Element* previous = nullptr;
    for (const Element& e : stack_) {
        // A number with a case ending that no form took, right before another number: the two
        // would be read as one ("দশকে দুই" as 102).
        if (e.kind == ElementKind::Operand && previous && previous->kind == ElementKind::Operand &&
            previous->role != Case::None) {
            nameWord(unclear.words, previous->tokens.back().said);
        }
        if (e.kind != ElementKind::Passive) {
            previous = &e;
        }
        tokens.insert(tokens.end(), e.tokens.begin(), e.tokens.end());
    }
    if (!unclear.words.empty()) {
        return unclear;
    }
    return tokens;
}

} // namespace

InfixOutcome InfixTokens(const std::vector<Piece>& pieces) {
    Forms forms;
    for (const Piece& p : pieces) {
        forms.push(p);
    }
    return forms.finish();
}

} // namespace tarnivo
