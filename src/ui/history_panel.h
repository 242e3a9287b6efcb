// The history panel: a dock beside the window's panes that lists the session's results,
// newest at the top. Choosing an entry offers its transcript for a new try; Ctrl+C and the
// context menu copy its value.
#pragma once

#include "core/number.h"
#include "core/speech_to_exp.h"

#include <QDockWidget>
#include <QString>

#include <string>

class QAction;
class QListView;
class QModelIndex;

namespace tarnivo {

class HistoryModel;

class HistoryPanel : public QDockWidget {
    Q_OBJECT
public:
    explicit HistoryPanel(QWidget* parent = nullptr);

    void addEntry(const QString& transcript, const std::string& exp, const Number& value,
                  const SkippedWords& skipped = {});

    // The digits of the result lines and of what is copied (the "bangla" setting).
    void setBangla(bool bangla);

    // Shows and hides the panel (Ctrl+H); for the window's View menu.
    QAction* showAction() const;
    // Copies the chosen entry's value (Ctrl+C in the list, and its context menu).
    QAction* copyAction() const { return copy_; }

    HistoryModel& model() const { return *model_; }
    QListView& list() const { return *list_; }

    // Puts the chosen entry's value on the clipboard; false when no entry is chosen.
    bool copySelected();

signals:
    // The user chose an entry: its transcript, to be corrected or calculated again.
    void transcriptChosen(const QString& transcript);

private:
    void choose(const QModelIndex& index);

    HistoryModel* model_ = nullptr;
    QListView* list_ = nullptr;
    QAction* copy_ = nullptr;
};

} // namespace tarnivo
