#include "ui/history_panel.h"

#include "core/display_text.h"
#include "ui/history_model.h"
#include "ui/window_texts.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QListView>
#include <QStyle>
#include <QStyledItemDelegate>

namespace tarnivo {

// At 10 pixels a character, "12+34+56+78=180" takes 150. In a width of 100, "=180" keeps its 40
// and the expression is cut to 60. In a width of 40, the answer and an ellipsis need 50, so "…="
// takes 20 and the value is cut to the other 20.
QString fittedResultLine(const QString& line, const QFontMetrics& metrics, int width) {
    if (metrics.horizontalAdvance(line) <= width)
        return line;
    // The last sign is taken, so an earlier one in the expression stays on the side that may be
    // cut.
    const int equals = line.lastIndexOf(QLatin1Char('='));
    if (equals < 0)
        return metrics.elidedText(line, Qt::ElideMiddle, width);
    const QString answer = line.mid(equals);
    const QString cut(QChar(0x2026));
    const int answerWidth = metrics.horizontalAdvance(answer);
    if (answerWidth + metrics.horizontalAdvance(cut) > width) {
        // Only the answer is left to show, its first and last digits.
        const QString head = cut + QLatin1Char('=');
        return head + metrics.elidedText(answer.mid(1), Qt::ElideMiddle,
                                         width - metrics.horizontalAdvance(head));
    }
    return metrics.elidedText(line.left(equals), Qt::ElideMiddle, width - answerWidth) + answer;
}

namespace {

// A transcript from outside as a person may be shown it.
QString shownTranscript(const QString& transcript) {
    return QString::fromStdString(visibleControls(transcript.toStdString()));
}

// Draws an entry as what was said, cut at its end, over its result line, cut in its middle; the
// two lines are parted as Qt's own delegate parts them, by a line separator.
class EntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Goes through the same initStyleOption as painting, so the text matches what is drawn; the
    // option is a copy that can be filled in freely.
    QString shownText(QStyleOptionViewItem option, const QModelIndex& index) const {
        initStyleOption(&option, index);
        return option.text.replace(QChar(QChar::LineSeparator), QLatin1Char('\n'));
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        const QWidget* view = option->widget;
        const QStyle* style = view != nullptr ? view->style() : QApplication::style();
        const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, option, view) + 1;
        const int width =
            style->subElementRect(QStyle::SE_ItemViewItemText, option, view).width() - 2 * margin;
        if (width <= 0)
            return; // measured for its size, not drawn
        const QFontMetrics metrics(option->font);
        option->text =
            metrics.elidedText(shownTranscript(index.data(HistoryModel::TranscriptRole).toString()),
                               Qt::ElideRight, width) +
            QChar(QChar::LineSeparator) +
            fittedResultLine(index.data(HistoryModel::ResultLineRole).toString(), metrics, width);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // As wide as the list: a long entry is cut to fit rather than scrolled to.
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(1);
        return size;
    }
};

} // namespace

HistoryPanel::HistoryPanel(QWidget* parent)
    : QDockWidget(qtText(window_text::kHistoryTitle), parent), model_(new HistoryModel(this)),
      list_(new QListView(this)), show_(new QAction(qtText(window_text::kHistoryTitle), this)),
      copy_(new QAction(qtText(window_text::kCopyResult), this)),
      clear_(new QAction(qtText(window_text::kClearHistory), this)) {
    setObjectName(QStringLiteral("historyPanel"));
    setToolTip(qtText(window_text::kHistoryTip));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);

    list_->setObjectName(QStringLiteral("historyList"));
    list_->setModel(model_);
    // shownText casts the list's delegate back to EntryDelegate, so no other delegate type may be
    // set here.
    list_->setItemDelegate(new EntryDelegate(list_));
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setUniformItemSizes(true); // a thousand entries lay out at once
    list_->setAlternatingRowColors(true);
    setWidget(list_);

    copy_->setObjectName(QStringLiteral("actionCopyHistoryResult"));
    copy_->setToolTip(qtText(window_text::kCopyResultTip));
    copy_->setShortcut(QKeySequence::Copy);
    // Ctrl+C acts only while the list has the focus, leaving the window's text fields their own
    // copy shortcut.
    copy_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    copy_->setEnabled(false);
    list_->addAction(copy_);
    connect(copy_, &QAction::triggered, this, [this] { copySelected(); });

    clear_->setObjectName(QStringLiteral("actionClearHistory"));
    clear_->setToolTip(qtText(window_text::kClearHistoryTip));
    clear_->setEnabled(false);
    list_->addAction(clear_);
    list_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(clear_, &QAction::triggered, model_, &HistoryModel::clear);
    // Removals need no connection of their own: the model drops rows only while adding an entry,
    // and the insertion that follows updates the action.
    const auto updateClear = [this] { clear_->setEnabled(model_->rowCount() > 0); };
    connect(model_, &QAbstractItemModel::rowsInserted, this, updateClear);
    connect(model_, &QAbstractItemModel::modelReset, this, updateClear);
    // A selection model resets without emitting currentChanged, so the copy action has to be
    // disabled here once the list is emptied.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { copy_->setEnabled(false); });

    show_->setObjectName(QStringLiteral("actionHistory"));
    show_->setToolTip(qtText(window_text::kHistoryToggleTip));
    show_->setShortcut(QKeySequence(QStringLiteral("Ctrl+H")));
    show_->setCheckable(true);
    // Checked by what is seen, whether the panel was opened here or closed by its own button.
    connect(this, &QDockWidget::visibilityChanged, show_, &QAction::setChecked);
    // Uses triggered, which setChecked does not emit; with toggled, each visibility change would
    // call toggle again.
    connect(show_, &QAction::triggered, this, &HistoryPanel::toggle);

    // The selection model exists only once setModel has run, so this connection must come after
    // it.
    connect(list_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { copy_->setEnabled(current.isValid()); });
    // A click, or Enter after the arrow keys, chooses an entry; moving through the list alone
    // does not replace what the user is typing, nor does a new entry that shifts the list.
    connect(list_, &QListView::clicked, this, &HistoryPanel::choose);
    connect(list_, &QListView::activated, this, &HistoryPanel::choose);
    hide(); // shown on the user's request only
}

void HistoryPanel::addEntry(const QString& transcript, const CalculationResult& result,
                            std::optional<HeardAlternatives> heard) {
    model_->addEntry(transcript, result, std::move(heard));
}

void HistoryPanel::setBangla(bool bangla) {
    model_->setBangla(bangla);
}

void HistoryPanel::toggle() {
    // Asks whether the panel itself was hidden, which stays false when only its window is out of
    // sight.
    if (isHidden()) {
        focusBefore_ = QApplication::focusWidget();
        show();
        raise();
        // Gives the arrow keys and Enter a starting row and enables copying; it does not choose
        // the entry, since only clicks and activation do.
        if (!list_->currentIndex().isValid() && model_->rowCount() > 0)
            list_->setCurrentIndex(model_->index(0));
        list_->setFocus(Qt::ShortcutFocusReason);
    } else {
        // Read before hide(), which moves the focus elsewhere. If the user was already working
        // outside the panel, the focus is left where it is.
        const bool hadFocus = isAncestorOf(QApplication::focusWidget());
        hide();
        if (hadFocus && focusBefore_ && focusBefore_->isVisible() && focusBefore_->isEnabled())
            focusBefore_->setFocus(Qt::ShortcutFocusReason);
    }
    // A checkable action flips its own mark before triggered arrives, so the mark is set again
    // from what is really visible.
    show_->setChecked(isVisible());
}

bool HistoryPanel::copySelected() {
    const QModelIndex current = list_->currentIndex();
    if (!current.isValid()) {
        return false;
    }
    QGuiApplication::clipboard()->setText(current.data(HistoryModel::ValueTextRole).toString());
    return true;
}

// Rebuilds the option with the list's own font and row rectangle, because the cut depends on both.
QString HistoryPanel::shownText(int row) const {
    const QModelIndex index = model_->index(row);
    QStyleOptionViewItem option;
    option.initFrom(list_->viewport());
    option.widget = list_;
    option.font = list_->font();
    option.rect = list_->visualRect(index);
    return static_cast<const EntryDelegate*>(list_->itemDelegate())->shownText(option, index);
}

void HistoryPanel::choose(const QModelIndex& index) {
    if (index.isValid()) {
        // The row is only good until the next entry is added, which shifts the others down by one.
        emit entryChosen(index.row());
    }
}

} // namespace tarnivo
