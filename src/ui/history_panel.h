// The history panel: a dock beside the window's panes that lists the session's results,
// newest at the top. Choosing an entry offers it again; Ctrl+C and the context menu copy its
// value; the list can be emptied.
#pragma once

#include "core/speech_to_exp.h"
#include "ui/history_model.h"

#include <QDockWidget>
#include <QPointer>
#include <QString>

#include <optional>

class QAction;
class QFontMetrics;
class QListView;
class QModelIndex;

namespace tarnivo {

class HistoryModel;

// A result line made to fit `width` pixels: the expression is cut in its middle so that "=" and
// the value stay whole at the end; a value too wide for the line on its own is cut in its middle
// too.
QString fittedResultLine(const QString& line, const QFontMetrics& metrics, int width);

class HistoryPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit HistoryPanel(QWidget* parent = nullptr);

    void addEntry(const QString& transcript, const CalculationResult& result,
                  std::optional<HeardAlternatives> heard = std::nullopt);

    // The digits of the result lines and of what is copied (the "bangla" setting).
    void setBangla(bool bangla);

    // Ctrl+H: shows the panel with the keyboard in its list, and from there hides it again,
    // handing the keyboard back; for the window's View menu.
    QAction* showAction() const { return show_; }
    // Copies the chosen entry's value (Ctrl+C in the list, and its context menu).
    QAction* copyAction() const { return copy_; }
    // Empties the list (its context menu and the View menu).
    QAction* clearAction() const { return clear_; }

    HistoryModel& model() const { return *model_; }
    QListView& list() const { return *list_; }

    // Puts the chosen entry's value on the clipboard; false when no entry is chosen.
    bool copySelected();

    // The two lines that the list draws for `row` at its present width.
    QString shownText(int row) const;

signals:
    // The user chose the entry of `row`, to be shown, corrected or calculated again.
    void entryChosen(int row);

private:
    void choose(const QModelIndex& index);
    void toggle();

    HistoryModel* model_ = nullptr;
    QListView* list_ = nullptr;
    QAction* show_ = nullptr;
    QAction* copy_ = nullptr;
    QAction* clear_ = nullptr;
    // Where the keyboard was before Ctrl+H put it into the list.
    QPointer<QWidget> focusBefore_;
};

} // namespace tarnivo
