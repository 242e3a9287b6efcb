// Every example of the Help, read from its form and given to the translator: the Help must show
// what the calculator answers, and teach only words spelled as the translator's tables hold them.
//
// The form marks what is checked. An element of class "say" followed by one of class "shows",
// with at most an arrow between them, is an example: the words and the result line (or the
// value alone) that the window shows, or the error box's title. A "say" element on its own
// holds words that the translator must know. A "prev" element gives the previous result of the
// example after it. A comma and a blank separate alternatives.
#include "core/conversions.h"
#include "core/number_text.h"
#include "core/speech_to_exp.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

namespace {

// The title of the error box for an expression that has no result.
const QString kNoResult = QStringLiteral("ম্যাথ ইরোর!");

struct Marked {
    QString kind; // "say", "shows" or "prev"
    QString text;
    int start = 0;
    int end = 0;
};

struct Example {
    QString words;
    QString prev; // empty: 0
    QString shows;
};

// The rich text of the Help's text browser, as the form holds it.
QString helpHtml() {
    QFile form(QStringLiteral(TARNIVO_HELP_FORM));
    if (!form.open(QIODevice::ReadOnly)) {
        return {};
    }
    QXmlStreamReader xml(&form);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == QLatin1String("property") &&
            xml.attributes().value(QLatin1String("name")) == QLatin1String("html")) {
            xml.readNextStartElement(); // its <string>
            return xml.readElementText();
        }
    }
    return {};
}

QList<Marked> markedElements(const QString& html) {
    static const QRegularExpression element(
        QStringLiteral(R"re(<(td|span) class="(say|shows|prev)">([^<]*)</\1>)re"));
    QList<Marked> found;
    for (auto it = element.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        found.append({m.captured(2), m.captured(3).trimmed(), m.capturedStart(), m.capturedEnd()});
    }
    return found;
}

QStringList alternatives(QString said) {
    said.remove(QChar(0x201C)).remove(QChar(0x201D));
    QStringList out;
    // ", " separates alternatives; a comma inside digits groups them (৩,৫০,০০০).
    static const QRegularExpression separator(QStringLiteral(",\\s+"));
    for (const QString& part : said.split(separator)) {
        out.append(part.simplified());
    }
    return out;
}

struct HelpContent {
    QList<Example> examples;
    QStringList words;
    QStringList unpaired; // results that belong to no example
};

HelpContent readHelp() {
    const QString html = helpHtml();
    const QList<Marked> marked = markedElements(html);
    static const QRegularExpression onlyAnArrow(QStringLiteral(R"(^(\s|&#160;)*→?(\s|&#160;)*$)"));
    HelpContent help;
    QString prev;
    for (int k = 0; k < marked.size(); ++k) {
        const Marked& m = marked[k];
        if (m.kind == QLatin1String("shows")) {
            help.unpaired.append(m.text);
        } else if (m.kind == QLatin1String("prev")) {
            prev = m.text;
        } else if (k + 1 < marked.size() && marked[k + 1].kind == QLatin1String("shows") &&
                   onlyAnArrow.match(html.mid(m.end, marked[k + 1].start - m.end)).hasMatch()) {
            for (const QString& words : alternatives(m.text)) {
                help.examples.append({words, prev, marked[k + 1].text});
            }
            prev.clear();
            ++k; // its result
        } else {
            for (const QString& words : alternatives(m.text)) {
                help.words.append(words.split(QLatin1Char(' '), Qt::SkipEmptyParts));
            }
        }
    }
    return help;
}

// What the window shows for a transcript: the result line, or the value alone when the Help
// shows only a value; or the error box's title.
QString answer(const QString& words, const QString& prev, bool wholeLine) {
    const auto previous =
        prev.isEmpty() ? std::optional<tarnivo::Number>(tarnivo::Number(0))
                       : tarnivo::parseNumberText(tarnivo::EnglizeNumber(prev.toStdString()));
    if (!previous) {
        return QStringLiteral("(unreadable previous result)");
    }
    const auto t = tarnivo::SpeechToExp(words.toStdString(), *previous);
    if (std::holds_alternative<tarnivo::NoResult>(t)) {
        return kNoResult;
    }
    if (std::holds_alternative<tarnivo::NotUnderstood>(t)) {
        return QStringLiteral("(not understood)");
    }
    const auto* r = std::get_if<tarnivo::CalculationResult>(&t);
    if (!r) {
        return QStringLiteral("(translation failure)");
    }
    const std::string value = tarnivo::NumberText(r->res);
    return QString::fromStdString(wholeLine ? r->exp + "=" + value : value);
}

} // namespace

class HelpExamplesTest : public QObject {
    Q_OBJECT

private slots:
    void formHasExamplesAndWords() {
        const HelpContent help = readHelp();
        QVERIFY2(help.examples.size() >= 25, qPrintable(QString::number(help.examples.size())));
        QVERIFY(help.words.size() >= 20);
    }

    void everyShownResultBelongsToAnExample() {
        const HelpContent help = readHelp();
        QVERIFY2(help.unpaired.isEmpty(), qPrintable(help.unpaired.join(QLatin1Char(' '))));
    }

    void examples_data() {
        QTest::addColumn<QString>("words");
        QTest::addColumn<QString>("prev");
        QTest::addColumn<QString>("shows");
        const HelpContent help = readHelp();
        int k = 0;
        for (const Example& e : help.examples) {
            QTest::addRow("%d %s", ++k, qPrintable(e.words)) << e.words << e.prev << e.shows;
        }
    }

    void examples() {
        QFETCH(QString, words);
        QFETCH(QString, prev);
        QFETCH(QString, shows);
        const bool wholeLine = shows.contains(QLatin1Char('='));
        const QString expected =
            shows == kNoResult
                ? shows
                : QString::fromStdString(tarnivo::EnglizeNumber(shows.toStdString()));
        QCOMPARE(answer(words, prev, wholeLine), expected);
    }

    // A word that the translator skips changes nothing: দুই, the word, দুই gives the same as
    // দুই দুই. Every other word changes something.
    void words_data() {
        QTest::addColumn<QString>("word");
        const HelpContent help = readHelp();
        for (const QString& word : help.words) {
            QTest::newRow(qPrintable(word)) << word;
        }
    }

    void words() {
        QFETCH(QString, word);
        const QString two = QStringLiteral("দুই");
        const QString prev = QStringLiteral("7");
        QVERIFY2(answer(two + ' ' + word + ' ' + two, prev, true) !=
                     answer(two + ' ' + two, prev, true),
                 qPrintable(word));
    }
};

QTEST_GUILESS_MAIN(HelpExamplesTest)
#include "help_examples_test.moc"
