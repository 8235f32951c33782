#include "platform/Wizard.h"
#include "platform/RefusedEntries.h"
#include <QApplication>
#include <QBoxLayout>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStackedWidget>

WizardPage::WizardPage(const QString &title, QWidget *parent) : QWidget(parent), m_title(title) {}

void WizardPage::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    emit changed();
}

void WizardPage::setPageEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    emit changed();
}

void WizardPage::setButtons(WizardButtons buttons)
{
    if (buttons == m_buttons)
        return;
    m_buttons = buttons;
    emit changed();
}

Wizard *WizardPage::wizard() const
{
    for (QWidget *w = parentWidget(); w; w = w->parentWidget())
        if (auto *wz = qobject_cast<Wizard *>(w))
            return wz;
    return nullptr;
}

Wizard::Wizard(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto *header = new QFrame(this);
    header->setObjectName(QStringLiteral("header"));
    header->setFrameShape(QFrame::StyledPanel);
    header->setAutoFillBackground(true);
    header->setBackgroundRole(QPalette::Base);
    auto *hl = new QHBoxLayout(header);
    hl->setContentsMargins(12, 8, 12, 8);
    m_title = new QLabel(header);
    m_title->setObjectName(QStringLiteral("title"));
    QFont f = m_title->font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    m_title->setFont(f);
    hl->addWidget(m_title);
    layout->addWidget(header);

    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);

    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    layout->addWidget(line);

    auto *bar = new QHBoxLayout;
    bar->setContentsMargins(8, 6, 8, 6);
    auto makeButton = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    m_start = makeButton("StartButton", QStringLiteral("&Inizio"));
    m_back = makeButton("BackButton", QStringLiteral("< &Indietro"));
    m_next = makeButton("NextButton", QStringLiteral("&Avanti >"));
    m_finish = makeButton("FinishButton", QStringLiteral("&Fine"));
    bar->addWidget(m_start);
    bar->addStretch(1);
    bar->addWidget(m_back);
    bar->addWidget(m_next);
    bar->addWidget(m_finish);
    layout->addLayout(bar);

    // an open list (a combo's, a completer's) takes every key: the buttons' Alt letters are
    // watched for here
    qApp->installEventFilter(this);

    connect(m_start, &QPushButton::clicked, this, [this] {
        closeOwnPopup();
        start();
    });
    connect(m_back, &QPushButton::clicked, this, [this] {
        closeOwnPopup();
        back();
    });
    connect(m_next, &QPushButton::clicked, this, [this] {
        closeOwnPopup();
        next();
    });
    connect(m_finish, &QPushButton::clicked, this, [this] {
        closeOwnPopup();
        finish();
    });
    refresh();
}

WizardPage *Wizard::addPage(WizardPage *page)
{
    m_pages.append(page);
    m_stack->addWidget(page);
    connect(page, &WizardPage::changed, this, &Wizard::refresh);
    if (!m_active) {
        // The designed first page: shown without an arrival, since no handler is bound yet.
        m_active = page;
        m_route = {page};
        m_stack->setCurrentWidget(page);
    }
    refresh();
    return page;
}

int Wizard::indexOf(const WizardPage *page) const { return int(m_pages.indexOf(const_cast<WizardPage *>(page))); }

WizardPage *Wizard::nextEnabledPage(const WizardPage *from) const
{
    for (int i = indexOf(from) + 1; i > 0 && i < count(); ++i)
        if (m_pages.at(i)->pageEnabled())
            return m_pages.at(i);
    return nullptr;
}

WizardPage *Wizard::previousEnabledPage(const WizardPage *from) const
{
    for (int i = indexOf(from) - 1; i >= 0; --i)
        if (m_pages.at(i)->pageEnabled())
            return m_pages.at(i);
    return nullptr;
}

void Wizard::setActivePage(WizardPage *page)
{
    if (indexOf(page) < 0)
        return;
    arrive(page);
}

void Wizard::arrive(WizardPage *page)
{
    // The route holds pages in wizard order: arriving anywhere drops what lies at or
    // after the new page, so a page left by going back no longer counts.
    const int at = indexOf(page);
    while (!m_route.isEmpty() && indexOf(m_route.last()) >= at)
        m_route.removeLast();
    m_route.append(page);
    m_active = page;
    m_stack->setCurrentWidget(page);
    refresh();
    emit page->entered();
    emit activePageChanged(page);
}

bool Wizard::step(WizardHandler WizardPage::*handler, WizardPage *(Wizard::*fallback)(const WizardPage *) const)
{
    WizardPage *from = m_active;
    if (!from)
        return false;
    WizardMove move;
    if (from->*handler)
        (from->*handler)(move);
    if (move.stop)
        return false;
    if (m_active != from) // the handler moved the wizard itself
        return true;
    WizardPage *to = move.target ? move.target : (this->*fallback)(from);
    if (!to)
        return false;
    arrive(to);
    return true;
}

void Wizard::closeOwnPopup()
{
    // a list left open would hang over the page the wizard goes to
    if (QWidget *popup = ownPopup())
        popup->close();
}

QWidget *Wizard::ownPopup() const
{
    QWidget *popup = QApplication::activePopupWidget();
    if (!popup)
        return nullptr;
    // the editor the list belongs to: a combo's list is its child, a completer's list has none
    QWidget *owner = popup->parentWidget() ? popup->parentWidget() : QApplication::focusWidget();
    return owner && isAncestorOf(owner) ? popup : nullptr;
}

bool Wizard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *k = static_cast<const QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = k->modifiers() & ~Qt::KeypadModifier;
    QWidget *popup = ownPopup();
    if (!popup || !(mods & Qt::AltModifier) || (mods & (Qt::ControlModifier | Qt::MetaModifier)) || !isVisible())
        return QWidget::eventFilter(watched, event);
    const QKeySequence pressed(QKeyCombination(mods, Qt::Key(k->key())));
    for (QPushButton *b : {m_start, m_back, m_next, m_finish}) {
        if (!b->isVisible() || !b->isEnabled() || b->shortcut() != pressed)
            continue;
        popup->close();
        b->animateClick();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

bool Wizard::next()
{
    // the page's values are read on the way on: a field still refused stops the move
    if (m_active && StopAtRefusedEntry(m_active))
        return false;
    return step(&WizardPage::onNext, &Wizard::nextEnabledPage);
}

bool Wizard::back() { return step(&WizardPage::onBack, &Wizard::previousEnabledPage); }

bool Wizard::start()
{
    WizardMove move;
    if (onStart)
        onStart(move);
    if (move.stop)
        return false;
    WizardPage *to = move.target;
    for (int i = 0; !to && i < count(); ++i)
        if (m_pages.at(i)->pageEnabled())
            to = m_pages.at(i);
    if (!to)
        to = page(0);
    if (!to)
        return false;
    m_route.clear();
    arrive(to);
    return true;
}

bool Wizard::finish()
{
    // the finish reads the answers of every page of the run
    CommitTypedEntry(this);
    for (WizardPage *p : QList<WizardPage *>(m_route))
        if (StopAtRefusedEntry(p))
            return false;
    if (m_active && !m_route.contains(m_active) && StopAtRefusedEntry(m_active))
        return false;
    WizardPage *on = m_active;
    WizardMove move;
    if (on && on->onFinish)
        on->onFinish(move);
    if (move.stop)
        return false;
    if (onFinish)
        onFinish(move);
    if (move.stop)
        return false;
    emit finished();
    return true;
}

void Wizard::setButtonCaption(WizardButton button, const QString &caption)
{
    if (QPushButton *b = this->button(button))
        b->setText(caption);
}

QPushButton *Wizard::button(WizardButton button) const
{
    switch (button) {
    case WizardButton::Start:
        return m_start;
    case WizardButton::Back:
        return m_back;
    case WizardButton::Next:
        return m_next;
    case WizardButton::Finish:
        return m_finish;
    }
    return nullptr;
}

void Wizard::showEvent(QShowEvent *e)
{
    refresh(); // handlers are bound after the pages are added
    QWidget::showEvent(e);
}

void Wizard::refresh()
{
    const WizardButtons shown = m_active ? m_active->buttons() : WizardButtons();
    m_start->setHidden(!(shown & WizardButton::Start));
    m_back->setHidden(!(shown & WizardButton::Back));
    m_next->setHidden(!(shown & WizardButton::Next));
    m_finish->setHidden(!(shown & WizardButton::Finish));
    m_title->setText(m_active ? m_active->title() : QString());
    const int at = indexOf(m_active);
    // A handler may choose or enable the target, so Next stays usable while any page
    // follows, and Back while an enabled page precedes or the page has its own handler.
    m_back->setEnabled(m_active && (previousEnabledPage(m_active) || m_active->onBack));
    m_next->setEnabled(m_active && (at < count() - 1 || m_active->onNext));
}
