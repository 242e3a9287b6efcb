/*
 * Shows the alternatives as links in one rich text label and reports a choice through chosen().
 * offer() stores the list and the place in use, and choose() checks against both, whether the
 * place comes from a link or from a caller. Places count from 0 in code and links, and from 1 in
 * what the user reads.
 */
#include "ui/alternatives_bar.h"

#include "core/conversions.h"
#include "core/display_text.h"
#include "ui/window_texts.h"

#include <QFontMetrics>

namespace tarnivo {
namespace {

QString bengaliNumber(int n) {
    return QString::fromStdString(BengalizeNumber(std::to_string(n)));
}

// As the transcript pane shows it, escaped for the label, and cut where a recogniser ran on.
QString shownAlternative(const QString& text, const QFontMetrics& metrics) {
    // Escaping comes last: done before the cut, it could leave half an entity such as "&am", and
    // its extra characters would count towards the width.
    const QString shown =
        QString::fromStdString(visibleControls(BengalizeNumber(text.toStdString())));
    return metrics.elidedText(shown, Qt::ElideRight, metrics.averageCharWidth() * 48)
        .toHtmlEscaped();
}

} // namespace

AlternativesBar::AlternativesBar(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("alternativesBar"));
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    setToolTip(qtText(window_text::kAlternativesTip));
    connect(this, &QLabel::linkActivated, this, [this](const QString& link) {
        bool ok = false;
        const int place = link.toInt(&ok);
        if (ok)
            choose(place);
    });
    hide();
}

void AlternativesBar::offer(const QStringList& alternatives, int used, bool passedOver) {
    alternatives_ = alternatives;
    used_ = used;
    // With fewer than two entries, or a place outside the list, there is nothing to offer, and the
    // state just stored is reset as well.
    if (alternatives.size() < 2 || used < 0 || used >= alternatives.size()) {
        withdraw();
        return;
    }
    QString html;
    if (passedOver && used > 0)
        html = QStringLiteral("<span style=\"color:#0f5f58\">") +
               qtText(window_text::kAlternativeUsed).arg(bengaliNumber(used + 1)).toHtmlEscaped() +
               QStringLiteral("</span><br/>");
    html += qtText(window_text::kOtherAlternatives).toHtmlEscaped();
    const QFontMetrics metrics(font());
    bool first = true;
    for (int k = 0; k < alternatives.size(); ++k) {
        if (k == used)
            continue;
        // With three alternatives and used = 0, the links carry 1 and 2 and are labelled ২ and ৩.
        // The last two values go into one arg() call, which fills both markers in a single pass,
        // so a "%3" inside a label would not be taken for a marker.
        html += (first ? QStringLiteral(" ") : QStringLiteral(" &nbsp;·&nbsp; ")) +
                QStringLiteral("<a href=\"%1\">%2: %3</a>")
                    .arg(k)
                    .arg(bengaliNumber(k + 1), shownAlternative(alternatives[k], metrics));
        first = false;
    }
    setText(html);
    show();
}

// Emptying the list also makes choose() refuse each place until the next offer().
void AlternativesBar::withdraw() {
    alternatives_.clear();
    used_ = -1;
    clear();
    hide();
}

bool AlternativesBar::choose(int place) {
    if (place < 0 || place >= alternatives_.size() || place == used_)
        return false;
    // The bar's own state stays as it is; a new offer() is what marks another place as used.
    emit chosen(place);
    return true;
}

} // namespace tarnivo
