#include "data/VerificationTab.h"
#include "core/Messages.h"
#include "data/UpperCaseValidator.h"
#include "data/Verification.h"
#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <exception>

VerificationTab::VerificationTab(const Names &names, const QString &inputCaption, bool upperCase, QWidget *parent)
    : QWidget(parent)
{
    m_action = new QAction(QStringLiteral("Verifica"), this);
    m_action->setObjectName(QLatin1String(names.action));

    m_input = new QLineEdit(this);
    m_input->setObjectName(QLatin1String(names.input));
    m_input->setMinimumWidth(300);
    if (upperCase)
        SetUpperCase(m_input);
    auto *caption = new QLabel(inputCaption, this);
    caption->setBuddy(m_input);

    m_button = new QPushButton(m_action->text(), this);
    m_button->setObjectName(QLatin1String(names.button));
    m_button->setDefault(true);
    connect(m_button, &QPushButton::clicked, m_action, &QAction::trigger);
    // Enter in the input reaches keyPressEvent below (the line edit passes it on), so it
    // is not also bound to returnPressed: that would run the check twice.

    m_image = new QLabel(this);
    m_image->setObjectName(QLatin1String(names.image));
    m_image->setFixedSize(24, 24);
    m_status = new QLabel(this);
    m_status->setObjectName(QLatin1String(names.status));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    QFont bold = m_status->font();
    bold.setBold(true);
    m_status->setFont(bold);

    m_group = new QGroupBox(QStringLiteral("Risultati"), this);
    m_group->setObjectName(QLatin1String(names.group));
    m_memo = new QPlainTextEdit(m_group);
    m_memo->setObjectName(QLatin1String(names.memo));
    m_memo->setReadOnly(true);
    m_memo->setFrameShape(QFrame::NoFrame);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->setFixedHeight(8 * m_memo->fontMetrics().lineSpacing());
    auto *g = new QVBoxLayout(m_group);
    g->addWidget(m_memo);
    m_group->hide();

    auto *inputRow = new QHBoxLayout;
    inputRow->addWidget(m_input);
    inputRow->addWidget(m_button);
    inputRow->addStretch(1);
    auto *statusRow = new QHBoxLayout;
    statusRow->addWidget(m_image);
    statusRow->addWidget(m_status, 1);
    m_layout = new QVBoxLayout(this);
    m_layout->addWidget(caption);
    m_layout->addLayout(inputRow);
    m_layout->addLayout(statusRow);
    m_layout->addWidget(m_group);
    m_layout->addStretch(1);
}

QPixmap VerificationTab::cxImageList3(int index)
{
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const bool ok = index == 1;
    p.setPen(Qt::NoPen);
    p.setBrush(ok ? QColor(0, 150, 60) : QColor(210, 30, 30));
    p.drawEllipse(QRectF(1, 1, 22, 22));
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (ok) {
        QPainterPath tick;
        tick.moveTo(6.5, 12.5);
        tick.lineTo(10.5, 16.5);
        tick.lineTo(17.5, 8);
        p.drawPath(tick);
    } else {
        p.drawLine(QPointF(8, 8), QPointF(16, 16));
        p.drawLine(QPointF(16, 8), QPointF(8, 16));
    }
    return pm;
}

void VerificationTab::showResult(const VerificationResult &r)
{
    m_imageIndex = r.passed ? 1 : 0;
    m_image->setPixmap(cxImageList3(m_imageIndex));
    m_status->setText(r.status);
    QPalette pal = m_status->palette();
    pal.setColor(QPalette::WindowText, r.passed ? QColor(0, 128, 0) : QColor(255, 0, 0));
    m_status->setPalette(pal);
    if (!r.passed) {
        m_group->hide();
        return;
    }
    m_memo->clear();
    m_memo->setPlainText(r.lines.join(QLatin1Char('\n')));
    m_group->setHidden(!r.showResults);
}

void VerificationTab::runCheck(const std::function<void()> &check)
{
    try {
        check();
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromStdString(e.what()));
    }
}

void VerificationTab::keyPressEvent(QKeyEvent *event)
{
    // Enter anywhere on the tab presses its default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        m_action->trigger();
        return;
    }
    QWidget::keyPressEvent(event);
}
