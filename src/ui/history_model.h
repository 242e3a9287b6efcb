// The results of this session, newest first: what was heard or typed, the expression and its
// value. Kept in memory only; nothing is written anywhere.
#pragma once

#include "core/number.h"
#include "core/speech_to_exp.h"

#include <QAbstractListModel>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

namespace tarnivo {

// More entries than this and the oldest go.
inline constexpr int kMaxHistoryEntries = 1000;
// More bytes of text and values than this and the oldest go too: a thousand million-digit
// results would take gigabytes. The newest entry stays, whatever its size.
inline constexpr std::size_t kMaxHistoryBytes = 16u << 20;

// What else the recogniser heard for a spoken entry: all it offered, in its order, the one
// solved, and the previous result it was solved on, so that another can still be chosen.
struct HeardAlternatives {
    QStringList texts;
    int used = 0;
    Number base;
};

class HistoryModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        TranscriptRole = Qt::UserRole + 1, // the transcript or the typed text
        ResultLineRole,                    // "exp=value" in the digits of the setting
        ValueTextRole,                     // the value alone, in the same digits
        SkippedRole,                       // the words left out, as said (a QStringList)
        AlternativesRole, // what else the recogniser heard, all in its order (a QStringList)
    };

    explicit HistoryModel(QObject* parent = nullptr);

    // Puts a result, whole with its kept value and the words its problem left out, at the top,
    // with the recogniser's alternatives when it offered more than one; drops the oldest past
    // kMaxHistoryEntries or kMaxHistoryBytes.
    void addEntry(const QString& transcript, const CalculationResult& result,
                  std::optional<HeardAlternatives> heard = std::nullopt);
    // Empties the list.
    void clear();

    // The result of a row as it was added, and its alternatives (null when it has none).
    const CalculationResult& resultAt(int row) const;
    const HeardAlternatives* alternativesAt(int row) const;

    // Bengali or ASCII digits in the result lines and values, as the setting says; the lines
    // already listed change with it.
    void setBangla(bool bangla);
    bool bangla() const { return bangla_; }

    // The value's text as a user copies it: its number text in the digits of `bangla`.
    static QString valueText(const Number& value, bool bangla);

    // The bytes that the entries' texts and values take, as kMaxHistoryBytes counts them.
    std::size_t bytes() const { return bytes_; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    struct Entry {
        QString transcript;
        CalculationResult result;
        std::optional<HeardAlternatives> heard;
        std::size_t bytes = 0;
        // What a row draws, made once: a value of a million digits takes long to write out.
        QString shownTranscript;
        mutable std::optional<QString> lines[2];   // the result line, ASCII and Bengali digits
        mutable std::optional<QString> valueWords; // as the voice says it
    };

    const QString& resultLine(const Entry& entry) const;
    void dropOldest();

    std::deque<Entry> entries_; // newest first
    std::size_t bytes_ = 0;
    bool bangla_ = true;
};

} // namespace tarnivo
