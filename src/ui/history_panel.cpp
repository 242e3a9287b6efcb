#include "ui/history_panel.h"

#include "ui/history_model.h"
#include "ui/window_texts.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QListView>

namespace tarnivo {

HistoryPanel::HistoryPanel(QWidget* parent)
    : QDockWidget(qtText(window_text::kHistoryTitle), parent), model_(new HistoryModel(this)),
      list_(new QListView(this)), copy_(new QAction(qtText(window_text::kCopyResult), this)) {
    setObjectName(QStringLiteral("historyPanel"));
    setToolTip(qtText(window_text::kHistoryTip));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    list_->setObjectName(QStringLiteral("historyList"));
    list_->setModel(model_);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setTextElideMode(Qt::ElideRight);
    list_->setUniformItemSizes(true); // a thousand entries lay out at once
    list_->setAlternatingRowColors(true);
    setWidget(list_);

    copy_->setObjectName(QStringLiteral("actionCopyHistoryResult"));
    copy_->setToolTip(qtText(window_text::kCopyResultTip));
    copy_->setShortcut(QKeySequence::Copy);
    copy_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copy_->setEnabled(false);
    list_->addAction(copy_);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(copy_, &QAction::triggered, this, [this] { copySelected(); });

    QAction* toggle = toggleViewAction();
    toggle->setObjectName(QStringLiteral("actionHistory"));
    toggle->setToolTip(qtText(window_text::kHistoryToggleTip));
    toggle->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));

    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { copy_->setEnabled(current.isValid()); });
    // A click, or Enter after the arrow keys, chooses an entry; moving through the list alone
    // does not replace what the user is typing, nor does a new entry that shifts the list.
    connect(list_, &QListView::clicked, this, &HistoryPanel::choose);
    connect(list_, &QListView::activated, this, &HistoryPanel::choose);
    hide(); // shown on the user's request only
}

void HistoryPanel::addEntry(const QString& transcript, const std::string& exp, const Number& value,
                            const SkippedWords& skipped) {
    model_->addEntry(transcript, exp, value, skipped);
}

void HistoryPanel::setBangla(bool bangla) {
    model_->setBangla(bangla);
}

QAction* HistoryPanel::showAction() const {
    return toggleViewAction();
}

bool HistoryPanel::copySelected() {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid()) {
        return false;
    }
    QGuiApplication::clipboard()->setText(current.data(HistoryModel::ValueTextRole).toString());
    return true;
}

void HistoryPanel::choose(const QModelIndex& index) {
    if (index.isValid()) {
        emit transcriptChosen(index.data(HistoryModel::TranscriptRole).toString());
    }
}

} // namespace tarnivo
