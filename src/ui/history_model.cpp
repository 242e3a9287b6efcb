/*
 * Keeps finished calculations in a deque whose front is row 0, and serves them to list views
 * through roles. An entry's cost in bytes is measured once as it is added, and old entries are
 * dropped from the back until the new one fits. The drawn texts are made from the stored result on
 * first request and cached in the entry, so a repaint does not write a long number out again. Each
 * change to the rows runs between Qt's begin and end calls, which keeps attached views in step.
 */
#include "ui/history_model.h"

#include "core/conversions.h"
#include "core/display_text.h"
#include "core/number_text.h"
#include "core/number_words.h"
#include "core/result_line.h"
#include "pipeline/quellix.h"
#include "ui/shown_words.h"

#include <utility>

namespace tarnivo {

namespace {

QString display(const std::string& ascii, bool bangla) {
    return QString::fromStdString(bangla ? BengalizeNumber(ascii) : EnglishPresentable(ascii));
}

// A whole number adds its GMP limbs, which live outside the object. With 8-byte limbs a million
// digits take about 415 KB, so no more than 40 such values fit in the 16 MiB of kMaxHistoryBytes.
std::size_t bytesOf(const Number& number) {
    return sizeof(Number) +
           (number.isWhole() ? mpz_size(number.whole().get_mpz_t()) * sizeof(mp_limb_t) : 0);
}

// What an entry holds, counted as kMaxHistoryBytes counts it.
std::size_t bytesOf(const QString& transcript, const CalculationResult& result,
                    const std::optional<HeardAlternatives>& heard) {
    std::size_t bytes = static_cast<std::size_t>(transcript.size()) * sizeof(QChar) +
                        result.exp.size() + bytesOf(result.res);
    for (const std::string& word : result.skipped) {
        bytes += word.size();
    }
    if (heard) {
        bytes += bytesOf(heard->base);
        for (const QString& text : heard->texts) {
            bytes += static_cast<std::size_t>(text.size()) * sizeof(QChar);
        }
    }
    return bytes;
}

} // namespace

HistoryModel::HistoryModel(QObject* parent) : QAbstractListModel(parent) {}

void HistoryModel::addEntry(const QString& transcript, const CalculationResult& result,
                            std::optional<HeardAlternatives> heard) {
    Entry entry;
    entry.transcript = transcript;
    entry.result = result;
    // A single alternative leaves nothing to choose, so it is dropped; alternativesAt() then
    // returns null and AlternativesRole an empty list.
    if (heard && heard->texts.size() > 1)
        entry.heard = std::move(heard);
    // Measured from entry.heard, as `heard` may have been moved from. The sum is stored so that
    // dropOldest() subtracts exactly what was added.
    entry.bytes = bytesOf(transcript, entry.result, entry.heard);
    entry.shownTranscript =
        QString::fromStdString(visibleControls(shortenForDisplay(transcript.toStdString())));
    // Room is made before the insertion: at 1000 entries one goes, and the new one brings the
    // count back to 1000. The empty check ends the loop for an entry that is over the byte limit
    // by itself.
    while (!entries_.empty() && (static_cast<int>(entries_.size()) == kMaxHistoryEntries ||
                                 bytes_ + entry.bytes > kMaxHistoryBytes)) {
        dropOldest();
    }
    beginInsertRows(QModelIndex(), 0, 0);
    bytes_ += entry.bytes;
    entries_.push_front(std::move(entry));
    endInsertRows();
}

// Needs at least one entry. The size is subtracted before pop_back() destroys the entry that holds
// it.
void HistoryModel::dropOldest() {
    const int last = rowCount() - 1;
    beginRemoveRows(QModelIndex(), last, last);
    bytes_ -= entries_.back().bytes;
    entries_.pop_back();
    endRemoveRows();
}

void HistoryModel::clear() {
    beginResetModel();
    entries_.clear();
    bytes_ = 0;
    endResetModel();
}

// at() throws std::out_of_range for a bad row, a negative one included. The reference lasts until
// its entry is dropped or the list cleared.
const CalculationResult& HistoryModel::resultAt(int row) const {
    return entries_.at(static_cast<std::size_t>(row)).result;
}

const HeardAlternatives* HistoryModel::alternativesAt(int row) const {
    const auto& heard = entries_.at(static_cast<std::size_t>(row)).heard;
    return heard ? &*heard : nullptr;
}

void HistoryModel::setBangla(bool bangla) {
    if (bangla == bangla_) {
        return;
    }
    bangla_ = bangla;
    // With no entries the last row would be -1, which gives no valid index.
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

const QString& HistoryModel::resultLine(const Entry& entry) const {
    // A list entry of a million digits would hold the window as the result pane would.
    std::optional<QString>& line = entry.lines[bangla_ ? 1 : 0];
    // Each digit style has its own slot, so setBangla() needs to discard nothing.
    if (!line) {
        line = QString::fromStdString(tarnivo::shownResultLine(entry.result, bangla_));
    }
    return *line;
}

QVariant HistoryModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    const Entry& entry = entries_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return entry.shownTranscript + QLatin1Char('\n') + resultLine(entry);
    case Qt::ToolTipRole: {
        // What was said, the value in words as the voice reads it, and the words left out.
        if (!entry.valueWords) {
            // The words do not depend on bangla_, so one cached text serves both settings.
            entry.valueWords =
                QString::fromStdString(NumberWords(entry.result.res, WordsFor::Speech));
        }
        QString tip = entry.shownTranscript + QLatin1Char('\n') + *entry.valueWords;
        if (!entry.result.skipped.empty())
            tip += QLatin1Char('\n') + wordsLeftOutLine(qtWords(entry.result.skipped));
        for (const AssumedWord& word : entry.result.assumed)
            tip += QLatin1Char('\n') + wordAssumedLine(word.said, word.read);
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
    case AlternativesRole:
        return entry.heard ? entry.heard->texts : QStringList();
    default:
        return {};
    }
}

} // namespace tarnivo
