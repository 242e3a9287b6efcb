#include "sentence_forms.h"

#include "dictionaries.h"
#include "operators.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

namespace tarnivo {

namespace {

enum class ElementKind : std::uint8_t {
    Operand,  // a number, or a form already rewritten
    Operator, // an operator word
    Form,     // a form word waiting for its form
    Passive,  // a filler or a word not known: passed on, invisible to the forms
};

// The tokens of one element. Most elements are one word, so their one token is held in place
// and only a longer run goes to the heap.
class TokenList {
public:
    bool empty() const { return size() == 0; }
    // Room for tokens without growing.
    std::size_t capacity() const {
        const auto* many = std::get_if<std::vector<Token>>(&v_);
        return many ? many->capacity() : 1;
    }
    // The token, when the list is one held in place.
    const Token* one() const { return std::get_if<Token>(&v_); }
    std::size_t size() const {
        const auto* many = std::get_if<std::vector<Token>>(&v_);
        return many ? many->size() : 1;
    }
    Token* begin() {
        auto* many = std::get_if<std::vector<Token>>(&v_);
        return many ? many->data() : &std::get<Token>(v_);
    }
    const Token* begin() const {
        const auto* many = std::get_if<std::vector<Token>>(&v_);
        return many ? many->data() : &std::get<Token>(v_);
    }
    Token* end() { return begin() + size(); }
    const Token* end() const { return begin() + size(); }
    Token& front() { return *begin(); }
    const Token& front() const { return *begin(); }
    Token& back() { return end()[-1]; }
    const Token& back() const { return end()[-1]; }

    void push_back(const Token& t) {
        if (empty()) {
            v_ = t;
            return;
        }
        const Token copy = t; // it may be one of this list's own
        many().push_back(copy);
    }
    void pop_back() {
        if (auto* many = std::get_if<std::vector<Token>>(&v_)) {
            many->pop_back();
        } else {
            v_ = std::vector<Token>{};
        }
    }
    // Tokens, or one token, before `pos`.
    void insert(const Token* pos, const Token* first, const Token* last) {
        const auto at = static_cast<std::ptrdiff_t>(pos - begin());
        const std::less<const Token*> before;
        if (first != last && !before(first, begin()) && before(first, end())) {
            const std::vector<Token> copied(first, last); // this list's own tokens
            insert(pos, copied.data(), copied.data() + copied.size());
            return;
        }
        std::vector<Token>& tokens = many();
        tokens.insert(tokens.begin() + at, first, last);
    }
    void insert(const Token* pos, const Token& t) { insert(pos, &t, &t + 1); }

    // A token added at the end, with room made for about `more` after it when the run is long
    // and full: a long number said digit by digit grows once, not by doubling.
    void append(const Token& t, std::size_t more) {
        if (auto* tokens = std::get_if<std::vector<Token>>(&v_);
            tokens && tokens->size() == tokens->capacity() && tokens->size() >= kLongRun) {
            tokens->reserve(tokens->size() + 1 + std::max(more + more / 16, tokens->size() / 2));
        }
        push_back(t);
    }
    // The tokens, when they are on the heap, handed over whole; the list is left empty.
    std::optional<std::vector<Token>> release() {
        auto* many = std::get_if<std::vector<Token>>(&v_);
        if (!many || many->empty()) {
            return std::nullopt;
        }
        std::vector<Token> out = std::move(*many);
        v_ = std::vector<Token>{};
        return out;
    }
    void assign(std::vector<Token> tokens) { v_ = std::move(tokens); }

    static constexpr std::size_t kLongRun = 1024;

private:
    // The tokens on the heap, the one held in place moved there first.
    std::vector<Token>& many() {
        if (const Token* one = std::get_if<Token>(&v_)) {
            std::vector<Token> tokens;
            tokens.reserve(4);
            tokens.push_back(*one);
            v_ = std::move(tokens);
        }
        return std::get<std::vector<Token>>(v_);
    }

    std::variant<std::vector<Token>, Token> v_; // empty: a vector that holds nothing
};

// The small members last, so that padding does not grow the element a long problem holds one of
// a word.
struct Element {
    // Provided, so that an element made in place (emplace_back) is not cleared whole before its
    // members are set: for 128 bytes GCC clears with rep stos, which costs more than the rest
    // of making a word's element.
    Element() {}

    TokenList tokens;
    const Operator* op = nullptr; // of an operator
    const WordRow* row = nullptr; // of a form word
    std::size_t depth = 0;        // groups inside groups in its tokens
    std::vector<Element> divided; // of a division form: its two numbers, for ভাগশেষ
    std::string_view word;        // of a form rewritten: the word that completed it
    ElementKind kind = ElementKind::Passive;
    Case role = Case::None;         // of an operand
    FormWord form = FormWord::None; // of a form word
    bool binary = false;            // an operator between two numbers (not √ or a root word)
    bool table = false;             // "A B-এ": a number said right after it is its product
    bool angle = false;             // an angle in degrees, only for a sine, cosine or tangent
    bool unknown = false;           // of a passive: a word not known among its tokens

    // A form rewritten into a group, or all said before তারপর; not the user's own parentheses,
    // whose "(" is said.
    bool grouped() const {
        return !tokens.empty() && tokens.front().kind == TokenKind::Open &&
               tokens.front().said.empty();
    }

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
    Rewrite& literal(std::string_view text) { // a number as the evaluator reads it
        out_.tokens.push_back(made(TokenKind::Literal, text));
        return *this;
    }
    Rewrite& comma() { // between the two arguments of a function
        out_.tokens.push_back(made(TokenKind::Separator));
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

bool isAngleFunction(const Operator* op) {
    return op == ops::sin || op == ops::cos || op == ops::tan;
}

bool isAngleFunction(const Element* e) {
    return e != nullptr && e->kind == ElementKind::Operator && isAngleFunction(e->op);
}

// ত্রিশ ডিগ্রি: the angle in radians, marked as an angle.
Element inRadians(const Element& degrees, Case role) {
    Rewrite r;
    r.group(degrees).op(ops::times).literal(kRadiansPerDegree);
    Element radians = r.done(role);
    radians.angle = true;
    return radians;
}

// Sine, cosine and tangent take their angle in degrees, as school trigonometry and its
// calculators do: "সাইন ত্রিশ" is the sine of 30°, ডিগ্রি said or not. The number an angle
// function takes, said after it (a sign between) or right before it, becomes an angle as
// ডিগ্রি makes it; one already an angle stays as it is. A function or root word right after
// an angle function is named in `unclear`: what it gives is no angle in degrees, and reading
// it in radians would be a guess ("সাইন সাইন ত্রিশ"). Only the first `end` elements change:
// those after them may yet take a ডিগ্রি. `afterFunction`: the element before the first is an
// angle function.
void anglesInDegrees(std::vector<Element>& elements, std::size_t end, bool afterFunction,
                     SkippedWords& unclear) {
    bool argument = afterFunction; // the next number is the angle of a function said before it
    for (std::size_t i = 0; i < end; ++i) {
        Element& e = elements[i];
        if (e.kind == ElementKind::Passive) {
            continue;
        }
        if (e.kind == ElementKind::Operator) {
            if (argument && (e.op == ops::minus || e.op == ops::plus)) {
                continue; // সাইন মাইনাস ত্রিশ: a sign
            }
            if (argument && e.op->opens == Opens::SquareRootGroup) {
                nameWord(unclear, e.token().said);
            }
            argument = isAngleFunction(&e);
            continue;
        }
        if (e.kind == ElementKind::Operand) {
            const Element* next = nullptr;
            for (std::size_t k = i + 1; k < elements.size() && next == nullptr; ++k) {
                if (elements[k].kind != ElementKind::Passive) {
                    next = &elements[k];
                }
            }
            // ত্রিশ সাইন: a number with no case ending right before the word is its angle.
            const bool before = isAngleFunction(next) && e.role == Case::None;
            if ((argument || before) && !e.angle) {
                Element radians = inRadians(e, e.role);
                radians.word = e.word;
                e = std::move(radians);
            }
            if (argument || before) {
                e.angle = false; // its function takes it
            }
        }
        argument = false;
    }
}

// An element that no form can take once an element the forms see stands above it: an operator
// other than a division or a minus (the only ones a form takes from under another element, for
// a ভাগশেষ or ভাগফল). What lies below it is never reached again but by তারপর and the end.
bool isBarrier(const Element& e) {
    return e.kind == ElementKind::Operator && e.op != ops::divide && e.op != ops::minus;
}

// The elements already written into the token array, in their order, with what the end of the
// problem needs of them: the words it names and the element before the next one. A long
// problem's finished elements are written as it is read, so they are not held one a word.
class Written {
public:
    bool empty() const { return tokens_.empty(); }
    bool operationLeft() const { return operationLeft_; }
    // The element written last is an angle function: the next number is its angle.
    bool afterAngleFunction() const {
        return previous_ && previous_->kind == ElementKind::Operator &&
               isAngleFunction(previous_->op);
    }
    const SkippedWords& operationWords() const { return operationWords_; }
    const SkippedWords& unclear() const { return unclear_; }

    // Takes note of the element after those written, as the end of the problem reads it: a
    // comma between two numbers, an angle no function takes, a case ending before a number, a
    // number beside a form. False when its tokens are not to be written: a comma's, at the end
    // (`final`), is punctuation.
    bool note(const Element& e, bool final) {
        if (e.kind == ElementKind::Operator) { // the common case: nothing to name
            depth_ = std::max(depth_, e.depth + 1);
            separator_.reset();
            previous_ = Previous{e.kind, e.role, e.op, false, {}, {}};
            return true;
        }
        if (e.kind == ElementKind::Form && namesOperation(e.form)) {
            operationLeft_ = true;
            nameWord(operationWords_, e.token().said);
        } else if (e.kind == ElementKind::Passive && e.unknown) {
            for (const Token& t : e.tokens) {
                if (t.kind == TokenKind::Unknown) {
                    nameWord(operationWords_, t.said);
                }
            }
        }
        depth_ = std::max(depth_, e.depth + 1);
        if (e.kind == ElementKind::Form && e.form == FormWord::Separator) {
            // A comma that ends no item of a list: between two numbers it joins nothing, and
            // what the two are is not said; elsewhere it is punctuation. The element after it
            // says which.
            separator_ = e.token().said;
            if (!final) { // a তারপর may yet take it into its group
                separators_.push_back(tokens_.size());
            }
            return !final;
        }
        if (e.kind == ElementKind::Passive) {
            return true;
        }
        const bool operand = e.kind == ElementKind::Operand;
        if (separator_) {
            if (operand && previous_ && previous_->kind == ElementKind::Operand) {
                nameWord(unclear_, *separator_);
            }
            separator_.reset();
        }
        // An angle in degrees that no angle function takes: its value in radians would be a
        // guess at what was meant ("ত্রিশ ডিগ্রি যোগ এক").
        if (operand && e.angle &&
            !(previous_ && previous_->kind == ElementKind::Operator &&
              isAngleFunction(previous_->op))) {
            nameWord(unclear_, e.word);
        }
        // A locative no form took: "সাতে" alone says nothing to be done.
        if (operand && e.role == Case::At) {
            nameWord(unclear_, e.tokens.back().said);
        }
        // A number with a case ending that no form took, right before another number: the two
        // would be read as one ("দশকে দুই" as 102).
        const bool afterOperand = previous_ && previous_->kind == ElementKind::Operand;
        if (operand && afterOperand && previous_->role != Case::None) {
            nameWord(unclear_, previous_->lastSaid);
        } else if (operand && afterOperand && (e.grouped() || previous_->grouped)) {
            // A number beside a form with no operator between: "পাঁচ নয়ের বর্গ" says nothing
            // of what is done with the two (and 59 squared would be a guess).
            const std::string_view word = e.grouped() ? e.word : previous_->word;
            nameWord(unclear_, word.empty() ? e.tokens.back().said : word);
        }
        previous_ = Previous{e.kind, e.role, e.op, e.grouped(), e.word, e.tokens.back().said};
        return true;
    }
    // The element's tokens written; `more`: about how many are still to come.
    void write(const TokenList& tokens, std::size_t more) {
        makeRoom(tokens.size(), more);
        if (const Token* one = tokens.one()) { // most elements are one word
            tokens_.push_back(*one);
            return;
        }
        tokens_.insert(tokens_.end(), tokens.begin(), tokens.end());
    }
    // One token written as it came, no element made for it.
    void write(const Token& t, std::size_t more) {
        makeRoom(1, more);
        tokens_.push_back(t);
    }
    std::size_t size() const { return tokens_.size(); }
    const Token* last() const { return tokens_.empty() ? nullptr : &tokens_.back(); }
    // The tokens written, taken back whole: what is written after starts afresh.
    std::vector<Token> takeBack() { return std::exchange(tokens_, {}); }
    // The tokens of the first element, handed over whole; or an empty array whose room is
    // used again.
    void adopt(std::vector<Token> tokens) { tokens_ = std::move(tokens); }
    void reserve(std::size_t more) { tokens_.reserve(tokens_.size() + more); }

    // Every token written, the commas' too, for তারপর to group; the groups' depth in
    // `depth`. What is written after starts afresh.
    std::vector<Token> takeAll(std::size_t& depth) {
        depth = depth_;
        std::vector<Token> out = std::move(tokens_);
        *this = Written{};
        return out;
    }
    // The tokens of the problem, without the commas that were punctuation.
    std::vector<Token> finished() {
        if (!separators_.empty()) {
            std::size_t kept = 0;
            std::size_t next = 0;
            for (std::size_t k = 0; k < tokens_.size(); ++k) {
                if (next < separators_.size() && separators_[next] == k) {
                    ++next;
                    continue;
                }
                tokens_[kept++] = tokens_[k];
            }
            tokens_.resize(kept);
        }
        return std::move(tokens_);
    }

private:
    void makeRoom(std::size_t count, std::size_t more) {
        const std::size_t size = tokens_.size() + count;
        if (size > tokens_.capacity()) {
            tokens_.reserve(size + std::max(more + more / 16, tokens_.size() / 2));
        }
    }

    // What the end of the problem reads of the element before the next one.
    struct Previous {
        ElementKind kind;
        Case role;
        const Operator* op;
        bool grouped;
        std::string_view word;
        std::string_view lastSaid;
    };

    std::vector<Token> tokens_;
    std::vector<std::size_t> separators_;       // where the commas' tokens stand in tokens_
    SkippedWords operationWords_;               // operation words and words not known, in order
    SkippedWords unclear_;                      // the words the end of the problem names
    std::optional<Previous> previous_;          // the last element written that the forms see
    std::optional<std::string_view> separator_; // a comma whose next element is not written
    std::size_t depth_ = 0;                     // the deepest groups written, plus one
    bool operationLeft_ = false;                // an operation word written without its numbers
};

// Whether the forms would pass the piece on as it is, when every piece before it passed too
// and `last` is the token before it (none at the start): a part of a number or an operator,
// with no case ending and no form word, that neither ends a form nor is looked back at by one.
// A square root after a number multiplies it (২√৯), an angle function turns its number into
// radians, a filler is looked past: those are the forms' to take.
bool passesForms(const Piece& p, const Token* last) {
    if (p.form != FormWord::None || p.role != Case::None) {
        return false;
    }
    const Token& t = p.token;
    if (t.kind == TokenKind::Operator && t.op->opens == Opens::SquareRootGroup) {
        return !isAngleFunction(t.op) && (last == nullptr || last->kind == TokenKind::Operator);
    }
    if (t.kind == TokenKind::Operator) {
        return !isAngleFunction(t.op);
    }
    return isNumberPart(t.kind) && t.kind != TokenKind::Open;
}

class Forms final : public PieceSink {
public:
    // Room for the elements of a short problem up front, rather than growing one by one.
    // `stack`: the outermost stack, whose room is used again from one problem to the next, so
    // that a short problem allocates none. `tokens`: an empty token array to write into.
    Forms(std::size_t expected, std::vector<Element>& stack, std::vector<Token> tokens)
        : stack_(stack), expected_(expected) {
        stack_.clear();
        stack_.reserve(std::min<std::size_t>(expected, 8));
        written_.adopt(std::move(tokens));
    }
    // The stack is left empty; its room is given up once it has grown past a short problem's,
    // so that a long problem's room is not kept.
    ~Forms() {
        if (stack_.capacity() > kKeptStack) {
            stack_ = std::vector<Element>();
        } else {
            stack_.clear();
        }
    }
    Forms(const Forms&) = delete;
    Forms& operator=(const Forms&) = delete;
    void push(const Piece& p) override {
        ++seen_;
        if (inOrder_ && written_.size() < kInOrderTokens && passesForms(p, written_.last())) {
            written_.write(p.token, more());
            return;
        }
        takeInForms(p);
    }
    InfixOutcome finish();

private:
    static constexpr std::size_t kKeptStack = 64;
    // The most tokens of a problem passed on in order before the forms take them after all:
    // a long problem's words are not held twice while they are taken again.
    static constexpr std::size_t kInOrderTokens = 64;
    void takeAndWrite(const Piece& p) {
        take(p);
        if (outside_.empty() && stack_.size() >= writeAt_) {
            writeUnreachable();
        }
    }
    // Out of line, so that a piece passed on in order costs little more than its copy.
    [[gnu::noinline]] void takeInForms(const Piece& p) {
        if (inOrder_) {
            leaveOrder();
        }
        takeAndWrite(p);
    }
    // The tokens taken in order so far handed to the forms one by one, as if they had taken
    // them as they came: the forms end in the same state.
    void leaveOrder();
    // About how many pieces are still to come.
    std::size_t more() const { return expected_ > seen_ ? expected_ - seen_ : 0; }
    void take(const Piece& p);
    // A filler or a word not known, after the element before: fillers in a row are one
    // element, so that the forms pass over them at once.
    void passive(const Token& t);
    // The elements below the highest barrier that the forms see past are written into the
    // token array: no form reaches them again.
    void writeUnreachable();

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
    bool reduceList(const Element& top);
    bool reduceRemainder(const Element& top);
    bool settle();
    bool closeBefore();
    // The numbers of a list that ends with the k-th element from the top, separated by
    // commas or list words, the first first; a single number when there is no list.
    std::vector<const Element*> listEndingAt(std::size_t k, std::size_t& count) const;
    void timesBeforeRoot();

    std::vector<Element>& stack_;
    // The stacks outside the parentheses open: a parenthesized part is one number to them.
    std::vector<std::vector<Element>> outside_;
    // The elements of the problem's outermost level below those on the stack.
    Written written_;
    std::size_t expected_; // pieces expected, about one a word
    std::size_t seen_ = 0;
    // The stack's size at which its unreachable elements are looked for next: when none are
    // found, it doubles, so that looking costs a constant time a piece.
    std::size_t writeAt_ = kWriteAt;
    static constexpr std::size_t kWriteAt = 32;
    SkippedWords unclear_; // case endings no form took, found inside parentheses
    bool tooDeep_ = false;
    bool stated_ = false; // the product said after the table's form is being passed over
    bool angles_ = false; // an angle function has been said: its angles are to be converted
    // Every piece so far has passed the forms (passesForms): their tokens are written as they
    // came, and the stack is empty.
    bool inOrder_ = true;
};

void Forms::leaveOrder() {
    inOrder_ = false;
    if (written_.empty()) {
        return;
    }
    std::vector<Token> taken = written_.takeBack();
    for (const Token& t : taken) {
        Piece p;
        p.token = t;
        takeAndWrite(p);
    }
    if (written_.empty()) { // as it is unless the stack grew past kWriteAt: its room used again
        taken.clear();
        written_.adopt(std::move(taken));
    }
}

// The word that ends "শতকরা দশ ভাগ" and "চার ভাগের তিন ভাগ".
constexpr std::string_view kPartsWord = "\u09AD\u09BE\u0997"; // ভাগ

bool isListWord(const Element* e) {
    return e != nullptr && e->kind == ElementKind::Form &&
           (e->form == FormWord::And || e->form == FormWord::Separator);
}

std::vector<const Element*> Forms::listEndingAt(std::size_t k, std::size_t& count) const {
    std::vector<const Element*> items;
    const auto lastAt = nth(k);
    if (!lastAt || stack_[*lastAt].kind != ElementKind::Operand) {
        return items;
    }
    items.push_back(&stack_[*lastAt]);
    count = k + 1;
    // One walk down the stack, the elements the forms see in turn: a long list is read in
    // time proportional to its length.
    std::optional<std::size_t> separator;
    for (std::size_t i = *lastAt; i-- > 0;) {
        const Element& e = stack_[i];
        if (e.kind == ElementKind::Passive) {
            continue;
        }
        if (!separator) {
            if (!isListWord(&e)) {
                break;
            }
            separator = i;
            continue;
        }
        if (e.kind != ElementKind::Operand || e.role != Case::None) {
            break;
        }
        items.push_back(&e);
        count += 2;
        separator.reset();
    }
    std::reverse(items.begin(), items.end());
    return items;
}

bool Forms::replaceTop(std::size_t count, Element rewritten) {
    const std::size_t from = *nth(count - 1);
    const Element& top = stack_[*nth(0)];
    if (rewritten.word.empty()) {
        rewritten.word = top.token().said;
    }
    // An angle stays an angle through any form but the angle functions, which take it.
    const bool angleFunction = top.kind == ElementKind::Operator && isAngleFunction(top.op);
    for (std::size_t i = from; i < stack_.size(); ++i) {
        if (stack_[i].angle && !angleFunction) {
            rewritten.angle = true;
            rewritten.word = stack_[i].word;
        }
    }
    for (std::size_t i = from; i < stack_.size(); ++i) {
        if (stack_[i].kind == ElementKind::Passive && stack_[i].unknown) {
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
    if (isAngleFunction(top.op) && !a->angle) { // ত্রিশের সাইন: an angle in degrees
        r.op(top.op).group(inRadians(*a, Case::None));
    } else {
        r.op(top.op).group(*a);
    }
    return replaceTop(2, r.done(top.role));
}

bool Forms::reduceForm(const Element& top) {
    const Element* a = operand(1);
    switch (top.form) {
    case FormWord::OnNumber: { // পাঁচের বর্গ, আটের ঘনমূল, দশের অর্ধেক: the number, then its row
        if (!a || a->role == Case::At) {
            return false;
        }
        const WordRow& row = *top.row;
        Rewrite r;
        if (row.op->fixity == Fixity::Postfix) { // পাঁচের ফ্যাক্টোরিয়াল: (5)!
            r.group(*a).op(row.op);
            return replaceTop(2, r.done(top.role));
        }
        if (row.op == ops::divide && a->role == Case::None) {
            if (const Element* whole = operand(2, Case::Of)) { // ষাটের দুই তৃতীয়াংশ: 60 × 2 / 3
                r.group(*whole).op(ops::times).group(*a).op(ops::divide).number(row.value);
                return replaceTop(3, r.done(top.role));
            }
            const Element* units = operand(3, Case::None);
            if (units && form(2, FormWord::And)) { // এক এবং এক দশমাংশ: 1 + 1 / 10
                r.group(*units).op(ops::plus).open().group(*a).op(ops::divide);
                r.number(row.value).close();
                return replaceTop(4, r.done(top.role));
            }
        }
        r.group(*a).op(row.op);
        if (row.denominator == 1) {
            r.number(row.value);
        } else { // 8**(1/3)
            r.open().number(row.value).op(ops::divide).number(row.denominator).close();
        }
        return replaceTop(2, r.done(top.role));
    }
    case FormWord::MoreLess: { // দশের চেয়ে তিন বেশি: 10 + 3
        const Element* b = operand(1, Case::None);
        const Element* than = at(2, ElementKind::Form);
        const Element* whole = operand(3);
        if (b && than && (than->form == FormWord::Than || than->form == FormWord::From) && whole &&
            (whole->role == Case::Of || whole->role == Case::None)) {
            Rewrite r;
            r.group(*whole).op(top.row->op).group(*b);
            return replaceTop(4, r.done(top.role));
        }
        return false;
    }
    case FormWord::Degrees: { // ত্রিশ ডিগ্রি: the angle in radians
        if (!a || a->role != Case::None) {
            return false;
        }
        return replaceTop(2, inRadians(*a, top.role));
    }
    case FormWord::Remainder:
        return reduceRemainder(top);
    case FormWord::Mean:
        return reduceList(top);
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
    case FormWord::ResultOf: { // পাঁচ ও তিনের গুণফল; তিন, চার আর পাঁচের যোগফল
        if (top.row->op == ops::divide && a && a->divided.size() == 2) {
            Element quotient = *a; // দশকে দুই দিয়ে ভাগ করলে ভাগফল: the division itself
            quotient.role = top.role;
            return replaceTop(2, std::move(quotient));
        }
        if (top.row->op == ops::divide) { // দশ ভাগ তিনের ভাগফল
            const Element* divisor = operand(1, Case::Of);
            const Element* sign = at(2, ElementKind::Operator);
            const Element* dividend = operand(3, Case::None);
            if (divisor && sign && sign->op == ops::divide && dividend) {
                Rewrite r;
                r.group(*dividend).op(ops::divide).group(*divisor);
                return replaceTop(4, r.done(top.role));
            }
        }
        return reduceList(top);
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
    case FormWord::Than:
    case FormWord::Before: // taken when the number after it is complete
    case FormWord::Separator:
        return false;
    }
    return false;
}

// The list before a যোগফল, গুণফল, গড়, গসাগু or লসাগু, its last number a genitive.
bool Forms::reduceList(const Element& top) {
    const Element* last = operand(1, Case::Of);
    if (!last) {
        return false;
    }
    std::size_t count = 0;
    const std::vector<const Element*> items = listEndingAt(1, count);
    if (items.size() < 2) {
        return false;
    }
    const Operator* op = top.form == FormWord::Mean ? ops::plus : top.row->op;
    if ((op == ops::minus || op == ops::divide) && items.size() != 2) {
        return false; // which is taken from which is not said
    }
    Rewrite r;
    if (op->fixity == Fixity::Function) {    // gcd(gcd(a, b), c)
        if (items.size() > kMaxGroupDepth) { // each number nests one group deeper
            tooDeep_ = true;
            return false;
        }
        Element folded = *items.front();
        for (std::size_t k = 1; k < items.size(); ++k) {
            Rewrite pair;
            pair.op(op).group(folded).comma().group(*items[k]);
            folded = pair.done();
        }
        folded.role = top.role;
        return replaceTop(count, std::move(folded));
    }
    if (top.form == FormWord::Mean) {
        r.open();
    }
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k > 0) {
            r.op(op);
        }
        r.group(*items[k]);
    }
    if (top.form == FormWord::Mean) { // the sum over the count
        r.close().op(ops::divide).number(static_cast<int>(items.size()));
    }
    return replaceTop(count, r.done(top.role));
}

// A - (A // B) * B: what the division of A by B leaves, with the sign of B as the floor
// division gives it; for numbers with fractions the same rule (7.5 by 2 leaves 1.5).
bool Forms::reduceRemainder(const Element& top) {
    const Element* a = nullptr;
    const Element* b = nullptr;
    std::size_t count = 0;
    if (const Element* division = operand(1); division && division->divided.size() == 2) {
        a = &division->divided[0]; // পনেরোকে চার দিয়ে ভাগ করলে ভাগশেষ
        b = &division->divided[1];
        count = 2;
    } else if (const Element* divisor = operand(1, Case::Of)) { // দশ ভাগ তিনের ভাগশেষ
        const Element* sign = at(2, ElementKind::Operator);
        const Element* dividend = operand(3, Case::None);
        if (sign && sign->op == ops::divide && dividend) {
            a = dividend;
            b = divisor;
            count = 4;
        }
    }
    if (!a || !b) {
        return false;
    }
    // The numbers are copied before the stack changes under them.
    Element dividend = *a;
    const Element divisor = *b;
    // A sign said before the dividend is its own: "মাইনাস সাতকে তিন দিয়ে ভাগ করলে ভাগশেষ"
    // is what -7 leaves, 2, not -(7's remainder).
    const Element* sign = at(count, ElementKind::Operator);
    if (sign && sign->op == ops::minus && !operand(count + 1) &&
        !at(count + 1, ElementKind::Form)) {
        dividend.tokens.insert(dividend.tokens.begin(), sign->tokens.begin(), sign->tokens.end());
        count += 1;
    }
    Rewrite r;
    r.group(dividend).op(ops::minus).open().group(dividend).op(ops::floorDivide).group(divisor);
    r.close().op(ops::times).group(divisor);
    return replaceTop(count, r.done(top.role));
}

bool Forms::reduceOperatorLast(const Element& top) {
    const auto rewrite = [&](const Element& a, const Element& b, std::size_t count) {
        Rewrite r;
        r.group(a).op(top.op).group(b);
        Element done = r.done(top.role);
        if (top.op == ops::divide) { // kept for a ভাগশেষ or ভাগফল said after it
            done.divided = {a, b};
            for (Element& part : done.divided) {
                part.divided.clear(); // only its own division is asked for: no copies of copies
            }
        }
        return replaceTop(count, std::move(done));
    };
    // Each look below walks down the stack: the cheaper tests of a form come first.
    if (form(1, FormWord::By)) {
        const Element* a = operand(3, Case::Object);
        if (const Element* b = operand(2, Case::None); a && b) {
            return rewrite(*a, *b, 4); // দশকে দুই দিয়ে ভাগ
        }
    }
    const Element* b = operand(1, Case::None);
    if (!b) {
        return false;
    }
    const Element* a = nullptr;
    if (top.op == ops::minus && form(2, FormWord::From) && (a = operand(3))) {
        return rewrite(*a, *b, 4); // দশ থেকে পাঁচ বিয়োগ
    }
    if (a = operand(2, Case::Object); a) {
        return rewrite(*a, *b, 3); // দশকে দুই ভাগ
    }
    if (std::size_t count = 0; isListWord(at(2, ElementKind::Form))) {
        const std::vector<const Element*> items = listEndingAt(1, count);
        if (items.size() == 2 && form(2, FormWord::And)) {
            return rewrite(*items[0], *items[1], 4); // পাঁচ আর তিন যোগ
        }
        if (items.size() > 2 && (top.op == ops::plus || top.op == ops::times)) {
            Rewrite r; // পাঁচ, দশ ও পনেরো যোগ করো
            for (std::size_t k = 0; k < items.size(); ++k) {
                if (k > 0) {
                    r.op(top.op);
                }
                r.group(*items[k]);
            }
            return replaceTop(count, r.done(top.role));
        }
        if (items.size() == 2 && (top.op == ops::plus || top.op == ops::times)) {
            return rewrite(*items[0], *items[1], 4); // পাঁচ, দশ যোগ করো
        }
    }
    if (form(2, FormWord::With) && (a = operand(3, Case::Of))) {
        return rewrite(*a, *b, 4); // দশের সাথে পাঁচ যোগ
    }
    if ((top.op == ops::power || top.op == ops::times) && (a = operand(2, Case::Of))) {
        return rewrite(*a, *b, 3); // দুইয়ের দশ ঘাত; পাঁচের তিন গুণ
    }
    return false;
}

// An operand that is complete (a word that is no number follows, or it carries a case ending)
// may complete "B ভাগের A".
bool Forms::settle() {
    // Each form below ends with an operand; the rarest test first, as settle runs at most
    // pieces.
    const Element* a = operand(0);
    if (!a) {
        return false;
    }
    const Element* b = form(1, FormWord::PartsOf) ? operand(2) : nullptr;
    if (b) { // চার ভাগের তিন
        Rewrite r;
        const Case role = a->role;
        if (const Element* whole = operand(3, Case::Of)) { // আশির চার ভাগের এক: 80 × 1 / 4
            r.group(*whole).op(ops::times).group(*a).op(ops::divide).group(*b);
            return replaceTop(4, r.done(role));
        }
        r.group(*a).op(ops::divide).group(*b);
        return replaceTop(3, r.done(role));
    }
    const Element* first = a->role == Case::At ? operand(1, Case::None) : nullptr;
    if (first) { // ছয় সাতে: 6 × 7
        Rewrite r;
        r.group(*first).op(ops::times).group(*a);
        Element product = r.done();
        product.table = true;
        return replaceTop(2, std::move(product));
    }
    return false;
}

// শতকরা B, কিউব রুট B: the number after the word is complete. After a genitive the percent
// is of it: একশোর শতকরা দশ is 100 × 10 / 100.
bool Forms::closeBefore() {
    const Element* a = operand(0);
    if (!a || a->role == Case::At) {
        return false;
    }
    const Element* word = form(1, FormWord::Before);
    if (!word) {
        return false;
    }
    const WordRow& row = *word->row;
    Rewrite r;
    const Element* whole = operand(2, Case::Of);
    if (whole && row.op == ops::divide) {
        r.group(*whole).op(ops::times).group(*a).op(ops::divide).number(row.value);
        Element done = r.done(a->role);
        done.word = word->token().said;
        return replaceTop(3, std::move(done));
    }
    r.group(*a).op(row.op);
    if (row.denominator == 1) {
        r.number(row.value);
    } else {
        r.open().number(row.value).op(ops::divide).number(row.denominator).close();
    }
    Element done = r.done(a->role);
    done.word = word->token().said;
    return replaceTop(2, std::move(done));
}

// A number right before a square root multiplies it: ২√৯ is 2 × √9, ২√(৯) too. Called before
// the root's number is pushed.
void Forms::timesBeforeRoot() {
    // The root is the top element itself, not one under fillers.
    const bool rootOnTop = !stack_.empty() && stack_.back().kind == ElementKind::Operator &&
                           stack_.back().op->opens == Opens::SquareRootGroup;
    if (rootOnTop && operand(1, Case::None)) {
        const std::size_t root = stack_.size() - 1;
        Element times;
        times.kind = ElementKind::Operator;
        times.op = ops::times;
        times.binary = true;
        times.tokens.push_back(made(TokenKind::Operator, {}, ops::times));
        stack_.insert(stack_.begin() + static_cast<std::ptrdiff_t>(root), std::move(times));
    }
}

void Forms::passive(const Token& t) {
    if (!stack_.empty() && stack_.back().kind == ElementKind::Passive) {
        stack_.back().tokens.append(t, more());
        stack_.back().unknown = stack_.back().unknown || t.kind == TokenKind::Unknown;
        return;
    }
    const auto fill = [&t](Element& e) {
        e.tokens.push_back(t);
        e.unknown = t.kind == TokenKind::Unknown;
    };
    if (stack_.empty() && outside_.empty()) { // before any number: no form ever reaches it
        Element e;
        fill(e);
        written_.note(e, false);
        written_.write(e.tokens, more());
        return;
    }
    fill(stack_.emplace_back()); // made in place rather than moved there
}

void Forms::writeUnreachable() {
    bool seenAbove = false; // an element the forms see stands above
    std::size_t barrier = stack_.size();
    for (std::size_t i = stack_.size(); i-- > 0;) {
        if (seenAbove && isBarrier(stack_[i])) {
            barrier = i;
            break;
        }
        seenAbove = seenAbove || stack_[i].kind != ElementKind::Passive;
    }
    if (barrier == stack_.size()) {
        writeAt_ = 2 * stack_.size();
        return;
    }
    if (angles_) {
        anglesInDegrees(stack_, barrier, written_.afterAngleFunction(), unclear_);
    }
    for (std::size_t i = 0; i < barrier; ++i) {
        written_.note(stack_[i], false);
        written_.write(stack_[i].tokens, more());
    }
    stack_.erase(stack_.begin(), stack_.begin() + static_cast<std::ptrdiff_t>(barrier));
    writeAt_ = std::max(kWriteAt, 2 * stack_.size());
}

void Forms::take(const Piece& p) {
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
        if (angles_) {
            anglesInDegrees(stack_, stack_.size(), false, unclear_);
        }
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
            closeBefore();
            settle();
        }
        return;
    }
    const bool numberPart = isNumberPart(t.kind) && p.form == FormWord::None;
    if (stated_ && numberPart) { // ছয় সাতে বিয়াল্লিশ: the product as the speaker says it
        Token said = t;
        said.kind = TokenKind::Filler;
        passive(said);
        return;
    }
    stated_ = false;
    if (numberPart && !stack_.empty() && stack_.back().kind == ElementKind::Operand &&
        stack_.back().table && stack_.back().role == Case::None) {
        stated_ = true;
        take(p);
        return;
    }
    if (p.form == FormWord::Of || p.form == FormWord::Object) { // এর, কে written apart
        if (!stack_.empty() && stack_.back().kind == ElementKind::Operand &&
            stack_.back().role == Case::None) {
            stack_.back().role = p.form == FormWord::Of ? Case::Of : Case::Object;
            closeBefore();
            settle();
            return;
        }
    }
    if (numberPart) {
        // "ছয় সাতে": the locative word is a number of its own, the table's second.
        const bool second = p.role == Case::At &&
                            (t.kind == TokenKind::NumberWord || t.kind == TokenKind::Numeric ||
                             t.kind == TokenKind::Answer || t.kind == TokenKind::Quantity ||
                             t.kind == TokenKind::DecimalLiteral);
        // সাড়ে তিনে: the word before the number is the second number's.
        std::optional<Token> quarters;
        if (second && !stack_.empty() && stack_.back().kind == ElementKind::Operand &&
            stack_.back().role == Case::None && stack_.back().tokens.size() > 1 &&
            stack_.back().tokens.back().kind == TokenKind::QuantityBefore) {
            quarters = stack_.back().tokens.back();
            stack_.back().tokens.pop_back();
        }
        if (!second && !stack_.empty() && stack_.back().kind == ElementKind::Operand &&
            stack_.back().role == Case::None) {
            stack_.back().tokens.append(t, more()); // the number goes on: দুই হাজার পাঁচশো
        } else {
            timesBeforeRoot();
            Element& e = stack_.emplace_back(); // made in place: most words are one
            e.kind = ElementKind::Operand;
            if (quarters) {
                e.tokens.push_back(*quarters);
            }
            e.tokens.push_back(t);
        }
        if (p.role != Case::None) {
            stack_.back().role = p.role;
            closeBefore();
            settle();
        }
        return;
    }
    // A word that is no number ends the number said after শতকরা or কিউব রুট, and the one
    // after "N ভাগের".
    const bool closed = closeBefore();
    const bool parts = settle();
    if ((closed || parts) && !stack_.empty() && stack_.back().kind == ElementKind::Operand) {
        // শতকরা দশ ভাগ, চার ভাগের তিন ভাগ: the ভাগ that ends the form is its own.
        if (t.kind == TokenKind::Operator && t.op == ops::divide && t.said == kPartsWord) {
            return;
        }
        if (p.form == FormWord::PartsOf && stack_.back().role == Case::None) { // ... ভাগের
            stack_.back().role = Case::Of;
            return;
        }
    }
    const bool formWord =
        p.form != FormWord::None && p.form != FormWord::Of && p.form != FormWord::Object;
    if (t.kind != TokenKind::Operator && !formWord) {
        passive(t);
        return;
    }
    // তারপর: all said before is one number.
    if (t.kind != TokenKind::Operator && p.form == FormWord::Then) {
        Element all;
        all.kind = ElementKind::Operand;
        std::size_t depth = 0;
        std::vector<Token> tokens =
            outside_.empty() ? written_.takeAll(depth) : std::vector<Token>{};
        tokens.insert(tokens.begin(), kOpen);
        for (const Element& before : stack_) {
            tokens.insert(tokens.end(), before.tokens.begin(), before.tokens.end());
            depth = std::max(depth, before.depth + 1);
        }
        tokens.push_back(kClose);
        all.depth = depth;
        all.tokens.assign(std::move(tokens));
        tooDeep_ = tooDeep_ || all.depth > kMaxGroupDepth;
        stack_.clear();
        stack_.push_back(std::move(all));
        // তারপর is understood, and nothing more is to be said of it.
        return;
    }
    Element& e = stack_.emplace_back(); // made in place rather than moved there
    e.tokens.push_back(t);
    e.role = p.role; // বর্গমূলের: the form it completes is a genitive in turn
    if (t.kind == TokenKind::Operator) {
        e.kind = ElementKind::Operator;
        e.op = t.op;
        e.binary = t.op->fixity == Fixity::Infix && t.op->opens == Opens::Nothing;
        angles_ = angles_ || isAngleFunction(t.op);
    } else {
        e.kind = ElementKind::Form;
        e.form = p.form;
        e.row = p.row;
    }
    reduce(); // what it completes becomes one number, which completes nothing further
}

InfixOutcome Forms::finish() {
    if (inOrder_) { // nothing for the forms to do: the tokens as they came
        return written_.finished();
    }
    closeBefore();
    settle();
    if (tooDeep_) {
        return TranslationFailure{FailureReason::NestedTooDeep};
    }
    NotUnderstood unclear{std::move(unclear_)};
    // An operation word left without its numbers: any answer would be wrong.
    const bool operationLeft =
        written_.operationLeft() || std::any_of(stack_.begin(), stack_.end(), [](const Element& e) {
            return e.kind == ElementKind::Form && namesOperation(e.form);
        });
    if (operationLeft) { // named with the words that kept it from its numbers
        for (const std::string& word : written_.operationWords()) {
            nameWord(unclear.words, word);
        }
        for (const Element& e : stack_) {
            if (e.kind == ElementKind::Form && namesOperation(e.form)) {
                nameWord(unclear.words, e.token().said);
            }
            for (const Token& t : e.tokens) {
                if (e.kind == ElementKind::Passive && t.kind == TokenKind::Unknown) {
                    nameWord(unclear.words, t.said);
                }
            }
        }
        if (unclear.words.empty()) { // no word to name: nothing is read
            return std::vector<Token>{};
        }
        return unclear;
    }
    // A word not known at the end, right after a form or a quantity word, may be what the
    // number counts (আধা ডজন) or what is done to it: leaving it out would be a guess.
    const auto last = std::find_if(stack_.rbegin(), stack_.rend(),
                                   [](const Element& e) { return e.kind != ElementKind::Passive; });
    if (last != stack_.rend() && last->kind == ElementKind::Operand &&
        (last->grouped() || last->tokens.back().kind == TokenKind::Quantity)) {
        for (auto e = stack_.rbegin(); e != last; ++e) {
            for (auto t = e->tokens.end(); t != e->tokens.begin();) {
                if ((--t)->kind == TokenKind::Unknown) {
                    nameWord(unclear.words, t->said);
                }
            }
        }
        if (!unclear.words.empty()) {
            return unclear;
        }
    }
    if (angles_) {
        anglesInDegrees(stack_, stack_.size(), written_.afterAngleFunction(), unclear.words);
    }
    std::size_t count = 0;
    for (const Element& e : stack_) {
        count += e.tokens.size();
    }
    for (std::size_t k = 0; k < stack_.size(); ++k) {
        Element& e = stack_[k];
        const bool write = written_.note(e, true);
        // The first element's tokens, when they have room for all the others, are the array:
        // a long number said alone is not copied.
        if (k == 0 && write && written_.empty() && e.tokens.capacity() >= count) {
            if (auto tokens = e.tokens.release()) {
                count -= tokens->size();
                written_.adopt(std::move(*tokens));
                written_.reserve(count);
                continue;
            }
        }
        if (k == 0) {
            written_.reserve(count);
        }
        if (write) {
            written_.write(e.tokens, 0);
        }
    }
    if (!written_.unclear().empty()) { // the words not known among them are named too
        for (const std::string& word : written_.operationWords()) {
            nameWord(unclear.words, word);
        }
    }
    for (const std::string& word : written_.unclear()) {
        nameWord(unclear.words, word);
    }
    if (!unclear.words.empty()) {
        return unclear;
    }
    return written_.finished();
}

} // namespace

namespace {

// A short problem's token array, handed back by RecycleTokens for the next problem on this
// thread.
thread_local std::vector<Token> spareTokens;

// The most tokens of an array kept for the next problem: a long problem's room is not held.
constexpr std::size_t kKeptTokens = 64;

} // namespace

InfixOutcome InfixTokens(std::size_t expected, PieceSource& source) {
    // The stack's room, kept from one problem to the next on this thread.
    thread_local std::vector<Element> stack;
    Forms forms(expected, stack, std::move(spareTokens));
    source.read(forms);
    return forms.finish();
}

void RecycleTokens(std::vector<Token>&& tokens) {
    std::vector<Token> handed = std::move(tokens); // the caller's is left empty
    if (handed.capacity() <= kKeptTokens && handed.capacity() > spareTokens.capacity()) {
        handed.clear();
        spareTokens = std::move(handed);
    }
}

} // namespace tarnivo
