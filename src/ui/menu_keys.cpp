#include "ui/menu_keys.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

#include <string_view>

namespace tarnivo {

namespace {

// The letter of each menu's and each item's text that is its mnemonic, by object name; the form's
// own menus and actions carry theirs in the form ("ফা&ইল"), these are the ones the window adds.
// Each is a letter that stands alone, with no vowel sign or conjunct joined to it: the underline
// is drawn under one character, and a character cut from its cluster would break the word's
// shape. Different letters within one menu.
struct Mnemonic {
    std::u16string_view object;
    std::u16string_view letter;
};
constexpr Mnemonic kAdded[] = {
    {u"menuView", u"ন"},           // দেখুন
    {u"actionStart", u"ক"},        // শুনতে শুরু করুন
    {u"actionTypeProblem", u"অ"},  // অঙ্ক লিখুন
    {u"actionHistory", u"ই"},      // ইতিহাস
    {u"actionClearHistory", u"স"}, // ইতিহাস মুছুন
    // In the context menus of the result pane and of the history list, beside Qt's own items.
    {u"actionCopyResult", u"ফ"},        // ফলাফল কপি করুন
    {u"actionCopyHistoryResult", u"ফ"}, // ফলাফল কপি করুন
};

// Alt with these opens the menu of that object name too: the Latin letters of the usual menus.
struct LatinKey {
    const char* menu;
    Qt::Key key;
};
constexpr LatinKey kLatin[] = {
    {"menuFile", Qt::Key_F},
    {"menuView", Qt::Key_V},
    {"menuHelp", Qt::Key_H},
};

QString qs(std::u16string_view text) {
    return QString::fromUtf16(text.data(), static_cast<int>(text.size()));
}

// Whether the character at `at` is a whole cluster: no vowel sign or other mark after it, and
// no virama before it that would join it to the consonant before.
bool standsAlone(const QString& text, int at) {
    constexpr char16_t kVirama = 0x09CD;
    return !text.at(at).isMark() && (at + 1 >= text.size() || !text.at(at + 1).isMark()) &&
           (at == 0 || text.at(at - 1) != QChar(kVirama));
}

// "ইতিহাস মুছুন" with "স" becomes "ইতিহা&স মুছুন": the first place where the letter stands alone.
QString marked(const QString& text, const QString& letter) {
    for (int at = 0; (at = text.indexOf(letter, at)) >= 0; ++at) {
        if (standsAlone(text, at)) {
            QString withMark = text;
            withMark.insert(at, QLatin1Char('&'));
            return withMark;
        }
    }
    return text;
}

void mark(QAction& action, const QString& letter) {
    if (!action.text().contains(QLatin1Char('&')))
        action.setText(marked(action.text(), letter));
}

} // namespace

void giveMenuKeys(QMainWindow& window) {
    QMenuBar& bar = *window.menuBar();
    for (const Mnemonic& each : kAdded) {
        const QString name = qs(each.object);
        if (auto* menu = bar.findChild<QMenu*>(name))
            mark(*menu->menuAction(), qs(each.letter));
        for (QAction* action : window.findChildren<QAction*>(name))
            mark(*action, qs(each.letter));
    }
    // F10 opens the first menu, as on other desktops; the arrow keys go on from there.
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(f10, &QShortcut::activated, &bar, [&bar] {
        if (!bar.actions().isEmpty())
            bar.setActiveAction(bar.actions().constFirst());
    });
    for (const LatinKey& each : kLatin) {
        auto* menu = bar.findChild<QMenu*>(QString::fromLatin1(each.menu));
        if (menu == nullptr)
            continue;
        auto* key = new QShortcut(
            QKeySequence(static_cast<int>(Qt::ALT) | static_cast<int>(each.key)), &window);
        QObject::connect(key, &QShortcut::activated, &bar,
                         [&bar, menu] { bar.setActiveAction(menu->menuAction()); });
    }
}

} // namespace tarnivo
