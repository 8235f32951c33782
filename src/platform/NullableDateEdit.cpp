/*
 * Turns typed text, calendar choices and values set from code into one date that may be null.
 * Typed text goes through commit() and parse(); every accepted value, from whatever source, ends
 * in setDate(), which alone writes m_date, rewrites the text and announces a change. A refused
 * text stops in commit() and never reaches setDate().
 */
#include "platform/NullableDateEdit.h"
#include "core/InputError.h"
#include "core/Services.h"
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QToolButton>
#include <QWidgetAction>
#include <algorithm>

// Tries the form with separators first, then digits only. The error text is written only on
// failure, so a caller must look at the returned date, not at the string, to know the outcome.
QDate NullableDateEdit::parse(const QString &text, QString *error)
{
    const QString t = text.trimmed();
    static const QRegularExpression separated(QStringLiteral("^(\\d{1,2})[/.-](\\d{1,2})[/.-](\\d{2}|\\d{4})$"));
    // Without separators day and month need both digits: "150326" is read, "15326" is refused.
    static const QRegularExpression digits(QStringLiteral("^(\\d{2})(\\d{2})(\\d{2}|\\d{4})$"));
    QRegularExpressionMatch m = separated.match(t);
    if (!m.hasMatch())
        m = digits.match(t);
    if (!m.hasMatch()) {
        if (error)
            *error = QStringLiteral("La data \"%1\" non è scritta come gg/mm/aaaa (per esempio 15/03/2026)").arg(t);
        return {};
    }
    const int d = m.captured(1).toInt(), mo = m.captured(2).toInt();
    int y = m.captured(3).toInt();
    // Two-digit years fall between 1950 and 2049: 49 gives 2049, 50 gives 1950.
    if (m.captured(3).size() == 2)
        y += y < 50 ? 2000 : 1900;
    // The patterns check only the number of digits; QDate rejects days such as 31/02.
    const QDate date(y, mo, d);
    if (!date.isValid() && error)
        *error = QStringLiteral("La data %1/%2/%3 non esiste")
                     .arg(d, 2, 10, QLatin1Char('0'))
                     .arg(mo, 2, 10, QLatin1Char('0'))
                     .arg(y, 4, 10, QLatin1Char('0'));
    return date;
}

NullableDateEdit::NullableDateEdit(QWidget *parent) : QWidget(parent)
{
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(0);
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("edit"));
    m_edit->setPlaceholderText(QStringLiteral("gg/mm/aaaa"));
    // room for the placeholder and for any date, with the frame and the text margins
    const QFontMetrics fm = m_edit->fontMetrics();
    m_edit->setMinimumWidth(
        std::max(fm.horizontalAdvance(m_edit->placeholderText()), fm.horizontalAdvance(QStringLiteral("00/00/0000"))) +
        14);
    m_button = new QToolButton(this);
    m_button->setObjectName(QStringLiteral("calendarButton"));
    m_button->setArrowType(Qt::DownArrow);
    // Clicking the button leaves the focus in the line, so the click alone does not commit a
    // half-typed text.
    m_button->setFocusPolicy(Qt::NoFocus);
    l->addWidget(m_edit);
    l->addWidget(m_button);
    // Besides passing the focus on, the proxy is what lets FieldCaptionOf() climb from the inner
    // line to a caption declared on this widget.
    setFocusProxy(m_edit);
    // Keys arrive at the inner line, not at this widget, so Delete and Alt+Down have to be caught
    // there.
    m_edit->installEventFilter(this);
    connect(m_button, &QToolButton::clicked, this, &NullableDateEdit::showCalendar);
    connect(m_edit, &QLineEdit::editingFinished, this, &NullableDateEdit::commit);
    // typing again takes the mark away; the next commit judges the new text
    connect(m_edit, &QLineEdit::textEdited, this, [this] { ClearInputError(m_edit); });
    // Commits first, so that a listener to returnPressed() finds the date just typed. The signal
    // is emitted even when the text was refused.
    connect(m_edit, &QLineEdit::returnPressed, this, [this] {
        commit();
        emit returnPressed();
    });
}

QDate NullableDateEdit::today() { return Clock::today(); }

// Any invalid date is stored as the null date. The text is rewritten even when the date is the
// same, so "1/3/26" becomes "01/03/2026"; valueChanged() comes last, when date and text already
// agree, and only for a real change.
void NullableDateEdit::setDate(const QDate &date)
{
    const QDate d = date.isValid() ? date : QDate();
    const bool changed = d != m_date;
    m_date = d;
    ClearInputError(m_edit); // a date given replaces a refused entry
    showText();
    if (changed)
        emit valueChanged();
}

void NullableDateEdit::setValue(const QVariant &v) { setDate(v.isValid() && !v.isNull() ? v.toDate() : QDate()); }

// An empty text is a valid entry and gives the null date.
bool NullableDateEdit::commit()
{
    const QString t = m_edit->text().trimmed();
    if (t.isEmpty()) {
        setDate(QDate());
        return true;
    }
    QString error;
    const QDate d = parse(t, &error);
    if (!d.isValid()) {
        MarkInputError(m_edit, error); // the text stays as typed, the date as it was
        return false;
    }
    setDate(d);
    return true;
}

QString NullableDateEdit::inputError() const { return InputErrorOf(m_edit); }

void NullableDateEdit::showText()
{
    // The year is written in full because this text is parsed again at the next commit: 1926 shown
    // as "26" would come back as 2026.
    m_edit->setText(m_date.isValid() ? m_date.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

bool NullableDateEdit::eventFilter(QObject *o, QEvent *e)
{
    if (o == m_edit && e->type() == QEvent::KeyPress) {
        auto *k = static_cast<QKeyEvent *>(e);
        // Delete on a fully selected text clears the date at once, without waiting for a commit;
        // otherwise the key edits the text as usual.
        if (k->key() == Qt::Key_Delete && m_edit->selectedText() == m_edit->text()) {
            setDate(QDate());
            return true;
        }
        if (k->key() == Qt::Key_Down && (k->modifiers() & Qt::AltModifier)) {
            showCalendar();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void NullableDateEdit::showCalendar()
{
    // The menu lives until exec() returns, so the handlers below can hold it by reference.
    QMenu menu(this);
    auto *cal = new QCalendarWidget(&menu);
    cal->setGridVisible(true);
    cal->setFirstDayOfWeek(Qt::Monday);
    if (m_date.isValid())
        cal->setSelectedDate(m_date);
    auto *act = new QWidgetAction(&menu);
    act->setDefaultWidget(cal);
    menu.addAction(act);
    // A choice inside an embedded widget does not close the menu by itself, hence the explicit
    // close(). If both signals arrive for one choice, the second finds the same date and announces
    // nothing.
    connect(cal, &QCalendarWidget::activated, &menu, [&](const QDate &d) {
        setDate(d);
        menu.close();
    });
    connect(cal, &QCalendarWidget::clicked, &menu, [&](const QDate &d) {
        setDate(d);
        menu.close();
    });
    menu.addSeparator();
    menu.addAction(QStringLiteral("Oggi"), this, [this] { setDate(today()); });
    menu.addAction(QStringLiteral("Cancella"), this, [this] { setDate(QDate()); });
    menu.exec(mapToGlobal(QPoint(0, height())));
}
