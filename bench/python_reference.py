#!/usr/bin/env python3
"""The yardstick of bench/cli-vs-python: a straightforward Python translator of the same rules,
for the worked examples only (tests/data/translator_examples.tsv, previous result 0), that
prints what `tarnivo-calc --json` prints for each line of standard input. Written the way a
first Python version would be, with no care for speed: a dict per word, lists of strings, eval.
Not the product; it only sets the pace that the command line is measured against."""
import json
import math
import sys
import unicodedata

DIGITS = {chr(0x09E6 + d): str(d) for d in range(10)}
NUMBER_WORDS = {
    "শূন্য": 0, "এক": 1, "দুই": 2, "তিন": 3, "চার": 4, "পাঁচ": 5, "ছয়": 6,
    "সাত": 7, "আট": 8, "নয়": 9, "দশ": 10, "পঁচিশ": 25,
}
SCALES = {"শ": 100, "শো": 100, "শত": 100, "হাজার": 1000, "লাখ": 100000, "কোটি": 10000000}
OPERATORS = {"যোগ": "+", "বিয়োগ": "-", "মাইনাস": "-", "গুণ": "*", "ভাগ": "/", "ঘাত": "**",
             "×": "*", "+": "+", "-": "-"}
DOUBLED = {"*": "**", "/": "//"}
SQRT, ROOT, POINT, ANSWER = "বর্গমূল", "মূল", "দশমিক", "উত্তর"
# Words compare in NFC, as the product's reading stage compares them (YYA in either encoding).
NUMBER_WORDS = {unicodedata.normalize("NFC", w): v for w, v in NUMBER_WORDS.items()}
OPERATORS = {unicodedata.normalize("NFC", w): v for w, v in OPERATORS.items()}


class Failure(Exception):
    def __init__(self, reason):
        self.reason = reason


def split_symbols(word):
    """A word with symbols inside it ("৫×৩", "৫-৩") as its parts; a leading minus stays."""
    parts, current = [], ""
    for k, c in enumerate(word):
        if c in "×+" or (c == "-" and k > 0):
            if current:
                parts.append(current)
            parts.append(c)
            current = ""
        else:
            current += c
    if current:
        parts.append(current)
    return parts


def ascii_number(word):
    text = "".join(DIGITS.get(c, c) for c in word)
    body = text[1:] if text.startswith("-") else text
    if body and all(c.isdigit() or c == "." for c in body) and body.count(".") <= 1:
        if body == ".":
            raise Failure("unreadable-number")
        if "." in body:
            whole, fraction = body.split(".")
            text = ("-" if text.startswith("-") else "") + whole + "." + fraction.ljust(2, "0")
        return text
    if any(c.isdigit() or c == "." for c in word) or any(ord(c) in (0xBD, 0xBC, 0xBE) for c in word):
        raise Failure("unreadable-number")
    return None


def words_to_number(tokens):
    """A run of number words and scale words as one whole number."""
    total, group, digits = 0, None, ""
    for kind, value in tokens:
        if kind == "number":
            if group is not None and digits == "":
                digits = str(group)
            group = value if not digits else None
            if digits:
                digits += str(value)
        else:
            base = int(digits) if digits else (group or 0)
            digits, group = "", None
            if value == 100:
                group = base * 100
            else:
                total = (total + base) * value if total and total < value else total + base * value
    return total + (int(digits) if digits else (group or 0))


def translate(line):
    words = [part for word in line.split()
             for part in split_symbols(unicodedata.normalize("NFC", word))]
    out, run, pending_sqrt, root_base = [], [], False, None
    index = 0

    def flush():
        nonlocal run, pending_sqrt
        if run and run[0] == ("text", "-") and len(run) > 1:
            rest = run[1:]
            run = [("text", "-" + (rest[0][1] if rest[0][0] == "text"
                                   else str(words_to_number(rest))))]
        if run:
            text = run[0][1] if run[0][0] == "text" else str(words_to_number(run))
            if len(run) > 1 and run[0][0] == "text":
                text = "".join(str(v) for _, v in run)
            if pending_sqrt:
                text = "sqrt(" + text + ")"
                pending_sqrt = False
            out.append(text)
            run = []

    known = False
    while index < len(words):
        word = words[index]
        index += 1
        if word in NUMBER_WORDS:
            run.append(("number", NUMBER_WORDS[word]))
            known = True
        elif word.endswith("শো") and word[:-2] in NUMBER_WORDS:
            run.append(("number", NUMBER_WORDS[word[:-2]] * 100))
            known = True
        elif word.endswith("শ") and word[:-1] in NUMBER_WORDS:
            run.append(("number", NUMBER_WORDS[word[:-1]] * 100))
            known = True
        elif word in SCALES:
            run.append(("scale", SCALES[word]))
            known = True
        elif word == POINT:
            fraction = ""
            while index < len(words):
                nxt = words[index]
                if nxt in NUMBER_WORDS and NUMBER_WORDS[nxt] < 10:
                    fraction += str(NUMBER_WORDS[nxt])
                elif ascii_number(nxt) and ascii_number(nxt).isdigit():
                    fraction += ascii_number(nxt)
                else:
                    break
                index += 1
            whole = str(words_to_number(run)) if run and run[0][0] != "text" else run[0][1]
            run = [("text", whole + "." + fraction)]
            known = True
        elif word == ANSWER:
            known = True
            if not run and (not out or out[-1] in ("+", "-", "*", "/", "**", "//")):
                run = [("text", "0")]
        elif word == SQRT:
            known = True
            if run:
                run = [("text", "sqrt(" + (run[0][1] if run[0][0] == "text"
                                           else str(words_to_number(run))) + ")")]
            else:
                pending_sqrt = True
        elif word == ROOT:
            known = True
            flush()
            root_base = out.pop()
        elif word in OPERATORS:
            known = True
            op = OPERATORS[word]
            if root_base is not None and run:
                index_text = str(words_to_number(run)) if run[0][0] != "text" else run[0][1]
                if float(index_text) == 0:
                    raise Failure("zero-root-index")
                out.append(root_base + "**(" + repr(1 / float(index_text)) + ")")
                run, root_base = [], None
            if pending_sqrt and not run and op == "-":
                run = [("text", "-")]  # the sign is the root's: sqrt(-4)
                continue
            flush()
            if out and out[-1] in DOUBLED and op == out[-1]:
                out[-1] = DOUBLED[op]
            elif op == "-" and out and out[-1] in ("*", "/", "**", "//"):
                out.append("-")
            else:
                out.append(op)
        else:
            number = ascii_number(word)
            if number is None:
                raise Failure("not-understood:" + word)
            known = True
            if number.startswith("-") and (run or out):
                flush()
                out.append("-")
                number = number[1:]
            if pending_sqrt:
                number = "sqrt(" + number + ")"
                pending_sqrt = False
            run.append(("text", number))
    if root_base is not None:
        index_text = str(words_to_number(run)) if run and run[0][0] != "text" else run[0][1]
        out.append(root_base + "**(1/" + index_text + ")")
        run = []
    flush()
    if not known and words:
        raise Failure("not-understood:" + " ".join(words))
    return "".join(out) or "0"


def evaluate(exp):
    if exp[0] in "*/":
        return None, "malformed"
    try:
        value = eval(exp, {"sqrt": math.sqrt, "__builtins__": {}})
    except ZeroDivisionError:
        return None, "division-by-zero"
    except ValueError:
        return None, "negative-root"
    return value, None


def answer(line):
    try:
        exp = translate(line)
    except Failure as f:
        if f.reason.startswith("not-understood:"):
            return {"outcome": "not-understood", "words": f.reason.split(":", 1)[1].split(),
                    "skipped": []}
        return {"outcome": "translation-failure", "reason": f.reason, "skipped": []}
    value, reason = evaluate(exp)
    if reason:
        result = {"outcome": "no-result", "exp": exp, "reason": reason}
        if reason == "malformed":
            result["position"] = 0
        result["skipped"] = []
        return result
    if isinstance(value, float):
        value = round(value, 2)
    kind = "whole" if isinstance(value, int) else "double"
    return {"outcome": "result", "exp": exp, "value": repr(value), "kind": kind, "skipped": []}


def main():
    out = sys.stdout
    status = 0
    for line in sys.stdin:
        a = answer(line.rstrip("\n"))
        status |= a["outcome"] != "result"
        out.write(json.dumps(a, ensure_ascii=False, separators=(",", ":")) + "\n")
    return 1 if status else 0


if __name__ == "__main__":
    sys.exit(main())
