/*
 * Looks texts up by linear search, matching context and source together; disambiguation and plural
 * count are ignored, so one row serves all their variants.
 */
#include "ui/qt_texts.h"

#include "ui/window_texts.h"

namespace tarnivo {

QString BengaliQtTexts::translate(const char* context, const char* sourceText,
                                  const char* /*disambiguation*/, int /*n*/) const {
    if (context == nullptr || sourceText == nullptr)
        return {};
    for (const window_text::QtText& row : window_text::kQtTexts) {
        if (row.context == context && row.source == sourceText)
            return qtText(row.text);
    }
    return {};
}

} // namespace tarnivo
