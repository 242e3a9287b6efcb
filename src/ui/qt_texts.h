// Qt's own texts in Bengali (window_text::kQtTexts). Qt ships no Bengali translation of its
// own, so the few texts that this program's windows show are kept with the program's texts.
#pragma once

#include <QTranslator>

namespace tarnivo {

class BengaliQtTexts : public QTranslator {
public:
    using QTranslator::QTranslator;

    // The Bengali text of a row of kQtTexts; a null text for anything else, so Qt keeps its own.
    QString translate(const char* context, const char* sourceText,
                      const char* disambiguation = nullptr, int n = -1) const override;
    bool isEmpty() const override { return false; }
};

} // namespace tarnivo
