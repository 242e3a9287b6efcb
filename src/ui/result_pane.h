// The result pane's result: kept whole while the pane may show it shortened, drawn in the digits
// of the setting at a size that grows with the pane, with the answer in view, the words it left
// out and what is wrong with the settings file under it; drawn again when the digits or the
// pane's size change.
#pragma once

#include "core/speech_to_exp.h"

#include <QObject>
#include <QSize>
#include <QString>

#include <optional>

class QPlainTextEdit;

namespace tarnivo {

class ResultPane : public QObject {
    Q_OBJECT
public:
    // `pane` is the window's output pane; it must outlive this.
    ResultPane(QPlainTextEdit& pane, QObject* parent);

    // Keeps the result and draws it in Bengali or ASCII digits.
    void show(const CalculationResult& result, bool bangla);
    // The digits changed: the kept result is drawn again in them.
    void setBangla(bool bangla);
    bool bangla() const { return bangla_; }
    // The note under the result about the settings file; drawn with the result.
    void setNote(const QString& note) { note_ = note; }
    // Forgets the result; the pane itself is cleared by whoever clears it.
    void forget() { shown_.reset(); }
    const std::optional<CalculationResult>& shown() const { return shown_; }
    // Draws the kept result, if there is one.
    void draw();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int pixelSize() const;
    void appendNote(const QString& text);

    QPlainTextEdit& pane_;
    std::optional<CalculationResult> shown_;
    QString note_;
    bool bangla_ = true;  // the digits it is drawn in
    int drawnPixels_ = 0; // the size its line was drawn at
    QSize paneBase_;      // the pane's first size, where the line is 32 px
};

} // namespace tarnivo
