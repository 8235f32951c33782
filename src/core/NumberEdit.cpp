#include "core/NumberEdit.h"
#include "core/Currency.h"
#include "core/ItalianFormat.h"
#include <QKeyEvent>
#include <cmath>

NumberEdit::NumberEdit(QWidget *parent, Mode mode) : QLineEdit(parent), m_mode(mode)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (mode == Money) {
        m_pattern = QStringLiteral("\"€ \",0.00");
        // What a Currency can hold (about ±922 thousand billion), with a margin for sums.
        m_min = -900000000000000.0L;
        m_max = 900000000000000.0L;
    }
    connect(this, &QLineEdit::editingFinished, this, &NumberEdit::commit);
}

long double NumberEdit::number() const
{
    if (!m_value.isValid())
        return 0;
    if (m_value.typeId() == qMetaTypeId<Currency>())
        return m_value.value<Currency>().toLongDouble();
    return m_value.toDouble();
}

void NumberEdit::setNumber(long double v)
{
    if (!std::isfinite(v))
        setValue(QVariant()); // no money or number has that value
    else if (m_mode == Money)
        setValue(QVariant::fromValue(Currency::fromDouble(v)));
    else
        setValue(QVariant(static_cast<double>(v)));
}

void NumberEdit::setValue(const QVariant &v)
{
    QVariant nv;
    // A value that is no finite number leaves the editor empty.
    const bool finite = v.typeId() == qMetaTypeId<Currency>() || std::isfinite(v.toDouble());
    if (v.isValid() && !v.isNull() && finite) {
        if (m_mode == Money)
            nv = v.typeId() == qMetaTypeId<Currency>() ? v : QVariant::fromValue(Currency::fromDouble(v.toDouble()));
        else
            nv = v.typeId() == qMetaTypeId<Currency>() ? QVariant(v.value<Currency>().toDouble())
                                                       : QVariant(v.toDouble());
    }
    const bool changed = nv != m_value || nv.isValid() != m_value.isValid();
    m_value = nv;
    showValue();
    if (changed)
        emit valueChanged();
}

QString NumberEdit::editText() const
{
    if (!m_value.isValid())
        return {};
    if (m_mode == Money)
        return FormatCurrIt(QStringLiteral("0.00##"), m_value.value<Currency>());
    return FloatToStrIt(m_value.toDouble());
}

void NumberEdit::showValue()
{
    if (!m_value.isValid())
        m_shownText.clear();
    else if (m_editing)
        m_shownText = editText();
    else if (m_mode == Money)
        m_shownText = FormatCurrIt(m_pattern, m_value.value<Currency>());
    else if (!m_pattern.isEmpty())
        m_shownText = FormatFloatIt(m_pattern, m_value.toDouble());
    else if (m_decimals >= 0)
        m_shownText = FormatFloatIt(m_decimals == 0 ? QStringLiteral("0")
                                                    : QStringLiteral("0.") + QString(m_decimals, QLatin1Char('0')),
                                    m_value.toDouble());
    else
        m_shownText = FloatToStrIt(m_value.toDouble());
    setText(m_shownText);
}

void NumberEdit::commit()
{
    // The shown text is rounded for display ("€ 1.234,57" for 1234,5678): reading it
    // back would lose the exact value, so only a text the user changed is read.
    if (text() == m_shownText)
        return;
    const QString t = text().trimmed();
    if (t.isEmpty()) {
        setValue(QVariant());
        return;
    }
    bool ok = false;
    long double v = StrToFloatIt(t, &ok);
    if (!ok) {
        showValue();
        return;
    }
    if (v < m_min)
        v = m_min;
    if (v > m_max)
        v = m_max;
    setNumber(v);
}

void NumberEdit::focusInEvent(QFocusEvent *e)
{
    m_editing = true;
    showValue();
    QLineEdit::focusInEvent(e);
}

void NumberEdit::focusOutEvent(QFocusEvent *e)
{
    commit();
    m_editing = false;
    showValue();
    QLineEdit::focusOutEvent(e);
}

void NumberEdit::keyPressEvent(QKeyEvent *e)
{
    // The keypad decimal key types the Italian decimal comma.
    if (e->key() == Qt::Key_Period && (e->modifiers() & Qt::KeypadModifier)) {
        insert(QStringLiteral(","));
        return;
    }
    QLineEdit::keyPressEvent(e);
}
