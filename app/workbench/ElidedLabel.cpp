/*
 * Draws the label's text cut in the middle to the width it has been given, and reports small size
 * hints so that long text never widens the status bar. Its tooltip shows the full text only while
 * part of it is cut.
 */
#include "workbench/ElidedLabel.h"

#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // The ignored horizontal policy lets the layout give the label any width, whatever its hints
    // say.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

QString ElidedLabel::ShownText() const {
    // Recomputed on every call against the present contents width, so a resize changes what is
    // shown.
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const {
    return QSize(fontMetrics().averageCharWidth() * 4, QLabel::minimumSizeHint().height());
}

QSize ElidedLabel::sizeHint() const {
    return QSize(fontMetrics().averageCharWidth() * 40, QLabel::sizeHint().height());
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(),
                          ShownText(), foregroundRole());
}

bool ElidedLabel::event(QEvent* event) {
    // A tooltip set on the label explicitly takes precedence; only without one does the label
    // offer its own text.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (ShownText() != text())
            QToolTip::showText(help->globalPos(), text(), this);
        else
            QToolTip::hideText();
        // The event counts as handled, so QLabel adds no tooltip of its own.
        return true;
    }
    return QLabel::event(event);
}
