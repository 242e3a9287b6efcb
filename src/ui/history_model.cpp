#include "ui/history_model.h"

#include "core/conversions.h"
#include "core/number_text.h"
#include "core/number_words.h"
#include "core/result_line.h"
#include "pipeline/quellix.h"
#include "ui/shown_words.h"

namespace tarnivo {

namespace {

QString display(const std::string& ascii, bool bangla) {
    return QString::fromStdString(bangla ? BengalizeNumber(ascii) : EnglishPresentable(ascii));
}

} // namespace

HistoryModel::HistoryModel(QObject* parent) : QAbstractListModel(parent) {}

void HistoryModel::addEntry(const QString& transcript, const CalculationResult& result) {
    if (static_cast<int>(entries_.size()) == kMaxHistoryEntries) {
        beginRemoveRows(QModelIndex(), kMaxHistoryEntries - 1, kMaxHistoryEntries - 1);
        entries_.pop_back();
        endRemoveRows();
    }
    beginInsertRows(QModelIndex(), 0, 0);
    entries_.push_front(Entry{transcript, result});
    endInsertRows();
}

void HistoryModel::clear() {
    beginResetModel();
    entries_.clear();
    endResetModel();
}

const CalculationResult& HistoryModel::resultAt(int row) const {
    return entries_.at(static_cast<std::size_t>(row)).result;
}

void HistoryModel::setBangla(bool bangla) {
    if (bangla == bangla_) {
        return;
    }
    bangla_ = bangla;
    if (!entries_.empty()) {
        emit dataChanged(index(0), index(rowCount() - 1));
    }
}

QString HistoryModel::valueText(const Number& value, bool bangla) {
    return display(NumberText(value), bangla);
}

int HistoryModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QString HistoryModel::resultLine(const Entry& entry) const {
    // A list entry of a million digits would hold the window as the result pane would.
    return QString::fromStdString(tarnivo::shownResultLine(entry.result, bangla_));
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return entry.transcript + QLatin1Char('\n') + resultLine(entry);
    case Qt::ToolTipRole: {
        // What was said, the value in words as the voice reads it, and the words left out.
        QString tip = entry.transcript + QLatin1Char('\n') +
                      QString::fromStdString(NumberWords(entry.result.res, WordsFor::Speech));
        if (!entry.result.skipped.empty())
            tip += QLatin1Char('\n') + wordsLeftOutLine(qtWords(entry.result.skipped));
        return tip;
    }
    case TranscriptRole:
        return entry.transcript;
    case ResultLineRole:
        return resultLine(entry);
    case ValueTextRole:
        return valueText(entry.result.res, bangla_);
    case SkippedRole:
        return qtWords(entry.result.skipped);
    default:
        return {};
    }
}

} // namespace tarnivo
