#include "platform/WrappingComboBox.h"
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <algorithm>

WrappingComboBox::WrappingComboBox(QWidget *parent) : QComboBox(parent)
{
    // long entries must not widen the page: they wrap within the box
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    QSizePolicy policy = sizePolicy();
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    connect(this, &QComboBox::currentIndexChanged, this, qOverload<>(&QWidget::update));
}

QRect WrappingComboBox::textRect(int width, int height) const
{
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.rect = QRect(0, 0, width, height);
    return style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, this).adjusted(2, 0, -2, 0);
}

int WrappingComboBox::heightForWidth(int width) const
{
    const int base = QComboBox::sizeHint().height();
    const int room = std::max(textRect(width, base).width(), 1);
    const QFontMetrics fm = fontMetrics();
    int lines = 1;
    for (int i = 0; i < count(); ++i) {
        const QRect r = fm.boundingRect(QRect(0, 0, room, 100000), Qt::AlignLeft | Qt::TextWordWrap, itemText(i));
        lines = std::max(lines, (r.height() + fm.height() - 1) / fm.height());
    }
    return base + (lines - 1) * fm.height();
}

QSize WrappingComboBox::sizeHint() const
{
    const QSize s = QComboBox::sizeHint();
    return {s.width(), heightForWidth(s.width())};
}

void WrappingComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter p(this);
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    opt.currentText.clear();
    p.drawComplexControl(QStyle::CC_ComboBox, opt);
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    const QRect room = textRect(width(), height());
    const QRect wrapped = fontMetrics().boundingRect(room, Qt::AlignLeft | Qt::TextWordWrap, currentText());
    if (wrapped.height() <= room.height()) {
        p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, currentText());
    } else { // kept to one line by its owner (a grid's cell editor): shortened, as a plain box shows it
        p.drawText(room, Qt::AlignLeft | Qt::AlignVCenter,
                   fontMetrics().elidedText(currentText(), Qt::ElideRight, room.width()));
    }
}
