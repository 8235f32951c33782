#pragma once
#include <QFlags>
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QPushButton;
class QStackedWidget;
class Wizard;

enum class WizardButton { Start = 0x1, Back = 0x2, Next = 0x4, Finish = 0x8 };
Q_DECLARE_FLAGS(WizardButtons, WizardButton)
Q_DECLARE_OPERATORS_FOR_FLAGS(WizardButtons)

// What a button handler decides about the move it runs for: stop keeps the wizard on
// its page; target, when set, is the page to go to instead of the next or previous
// enabled one.
struct WizardMove {
    bool stop = false;
    class WizardPage *target = nullptr;
};
using WizardHandler = std::function<void(WizardMove &)>;

// One page of a Wizard. Its Enabled flag only decides whether Next and Back stop on
// it; a disabled page can still be made active from code.
class WizardPage : public QWidget {
    Q_OBJECT
public:
    explicit WizardPage(const QString &title = QString(), QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);
    bool pageEnabled() const { return m_enabled; }
    void setPageEnabled(bool enabled);
    WizardButtons buttons() const { return m_buttons; }
    void setButtons(WizardButtons buttons);
    Wizard *wizard() const;

    // Run when the button is pressed on this page, before the target page is chosen,
    // so pages enabled inside the handler count for the same move.
    WizardHandler onNext;
    WizardHandler onBack;
    WizardHandler onFinish; // runs before the wizard's own finish handler

signals:
    void entered(); // every arrival on the page, whichever way it came
    void changed(); // title, Enabled flag or buttons

private:
    QString m_title;
    bool m_enabled = true;
    WizardButtons m_buttons = WizardButton::Start | WizardButton::Back | WizardButton::Next;
};

// Wizard of ordered pages with a title bar and a button bar (no route map).
// Next goes to the next enabled page in order, Back to the previous enabled one; Start
// to the first enabled page. The wizard remembers the route: the pages passed on the
// way to the active page in this run.
class Wizard : public QWidget {
    Q_OBJECT
public:
    explicit Wizard(QWidget *parent = nullptr);

    // Adds a page at the end of the order; the first page added becomes active.
    WizardPage *addPage(WizardPage *page);
    int count() const { return int(m_pages.size()); }
    WizardPage *page(int index) const { return m_pages.value(index); }
    int indexOf(const WizardPage *page) const;

    WizardPage *activePage() const { return m_active; }
    // Arrival from code: the page becomes active (Enabled or not) and is entered.
    void setActivePage(WizardPage *page);

    // The enabled page after / before the given one in order, or none.
    WizardPage *nextEnabledPage(const WizardPage *from) const;
    WizardPage *previousEnabledPage(const WizardPage *from) const;

    // Pages passed to reach the active page in this run, the active page last.
    // Going back (or anywhere earlier in the order) drops the pages from there on.
    QList<WizardPage *> route() const { return m_route; }
    bool onRoute(const WizardPage *page) const { return m_route.contains(const_cast<WizardPage *>(page)); }

    // The button actions; each returns whether the wizard moved (or finished).
    bool next();
    bool back();
    bool start();
    bool finish();

    WizardHandler onStart;  // before the move to the first page
    WizardHandler onFinish; // after the active page's finish handler

    void setButtonCaption(WizardButton button, const QString &caption);
    QPushButton *button(WizardButton button) const;
    QLabel *titleLabel() const { return m_title; }

signals:
    void activePageChanged(WizardPage *page);
    void finished();

protected:
    void showEvent(QShowEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void arrive(WizardPage *page);
    // A step from the active page: its handler may stop it, move the wizard itself or name
    // the target; otherwise the wizard goes to the fallback page.
    bool step(WizardHandler WizardPage::*handler, WizardPage *(Wizard::*fallback)(const WizardPage *) const);
    void refresh();
    // The open list of an editor of the wizard (a combo's, a completer's), or null.
    QWidget *ownPopup() const;
    void closeOwnPopup();

    QList<WizardPage *> m_pages;
    QList<WizardPage *> m_route;
    WizardPage *m_active = nullptr;
    QLabel *m_title;
    QStackedWidget *m_stack;
    QPushButton *m_start, *m_back, *m_next, *m_finish;
};
