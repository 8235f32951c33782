#include "platform/Wizard.h"
#include "platform/VerticalGrid.h"
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStringListModel>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {
// Five pages "p0".."p4"; each arrival is logged by page name.
struct Fixture {
    Wizard w;
    QList<WizardPage *> p;
    QStringList arrivals;
    explicit Fixture(int n = 5)
    {
        for (int i = 0; i < n; ++i) {
            auto *page = w.addPage(new WizardPage(QStringLiteral("Pagina %1").arg(i)));
            page->setObjectName(QStringLiteral("p%1").arg(i));
            QObject::connect(page, &WizardPage::entered, [this, page] { arrivals << page->objectName(); });
            p << page;
        }
    }
    QString active() const { return w.activePage() ? w.activePage()->objectName() : QString(); }
    QStringList route() const
    {
        QStringList r;
        for (auto *page : w.route())
            r << page->objectName();
        return r;
    }
};
} // namespace

TEST(Wizard, NextAndBackSkipDisabledPagesAndStopAtTheEnds)
{
    Fixture f;
    f.p[1]->setPageEnabled(false);
    f.p[3]->setPageEnabled(false);
    EXPECT_EQ(f.active(), "p0");
    EXPECT_FALSE(f.w.back());
    EXPECT_TRUE(f.w.next());
    EXPECT_EQ(f.active(), "p2");
    EXPECT_TRUE(f.w.next());
    EXPECT_EQ(f.active(), "p4");
    EXPECT_FALSE(f.w.next()); // last page: nowhere to go
    EXPECT_EQ(f.active(), "p4");
    EXPECT_TRUE(f.w.back());
    EXPECT_EQ(f.active(), "p2");
    EXPECT_EQ(f.arrivals, (QStringList{"p2", "p4", "p2"}));

    // All later pages disabled: Next stays put and nothing is entered.
    f.p[4]->setPageEnabled(false);
    f.arrivals.clear();
    EXPECT_FALSE(f.w.next());
    EXPECT_EQ(f.active(), "p2");
    EXPECT_TRUE(f.arrivals.isEmpty());
}

TEST(Wizard, HandlersRunBeforeTheTargetIsChosen)
{
    Fixture f;
    for (int i = 1; i < 5; ++i)
        f.p[i]->setPageEnabled(false);
    f.p[4]->setPageEnabled(true);

    // A page enabled inside the Next handler is the target of the same move.
    f.p[0]->onNext = [&](WizardMove &) { f.p[2]->setPageEnabled(true); };
    EXPECT_TRUE(f.w.next());
    EXPECT_EQ(f.active(), "p2");

    // Stop keeps the page and enters nothing.
    bool stop = true;
    f.p[2]->onNext = [&](WizardMove &m) { m.stop = stop; };
    f.arrivals.clear();
    EXPECT_FALSE(f.w.next());
    EXPECT_EQ(f.active(), "p2");
    EXPECT_TRUE(f.arrivals.isEmpty());
    stop = false;
    EXPECT_TRUE(f.w.next());
    EXPECT_EQ(f.active(), "p4");

    // A handler may choose the page itself, also a disabled one.
    f.p[4]->onBack = [&](WizardMove &m) { m.target = f.p[1]; };
    EXPECT_TRUE(f.w.back());
    EXPECT_EQ(f.active(), "p1");

    // ... or move the wizard itself: no further move follows.
    f.p[1]->onNext = [&](WizardMove &) { f.w.setActivePage(f.p[3]); };
    f.arrivals.clear();
    EXPECT_TRUE(f.w.next());
    EXPECT_EQ(f.active(), "p3");
    EXPECT_EQ(f.arrivals, QStringList{"p3"});
}

TEST(Wizard, StartAndFinishRunTheirHandlersInOrder)
{
    Fixture f;
    QStringList calls;
    bool stopStart = false, stopPageFinish = false;
    f.w.onStart = [&](WizardMove &m) {
        calls << "start";
        m.stop = stopStart;
    };
    f.p[3]->onFinish = [&](WizardMove &m) {
        calls << "page finish";
        m.stop = stopPageFinish;
    };
    f.w.onFinish = [&](WizardMove &) { calls << "wizard finish"; };
    QSignalSpy finished(&f.w, &Wizard::finished);

    f.w.setActivePage(f.p[3]);
    stopPageFinish = true;
    EXPECT_FALSE(f.w.finish());
    EXPECT_EQ(calls, QStringList{"page finish"});
    EXPECT_EQ(finished.count(), 0);
    stopPageFinish = false;
    calls.clear();
    EXPECT_TRUE(f.w.finish());
    EXPECT_EQ(calls, (QStringList{"page finish", "wizard finish"}));
    EXPECT_EQ(finished.count(), 1);

    // Start goes to the first enabled page and enters it; its handler may stop it.
    stopStart = true;
    EXPECT_FALSE(f.w.start());
    EXPECT_EQ(f.active(), "p3");
    stopStart = false;
    f.p[0]->setPageEnabled(false);
    f.arrivals.clear();
    EXPECT_TRUE(f.w.start());
    EXPECT_EQ(f.active(), "p1");
    EXPECT_EQ(f.arrivals, QStringList{"p1"});
    EXPECT_EQ(f.route(), QStringList{"p1"});
}

TEST(Wizard, RouteHoldsOnlyThePagesPassedInThisRun)
{
    Fixture f;
    f.p[2]->setPageEnabled(false);
    f.p[1]->onNext = [&](WizardMove &m) { m.target = f.p[4]; }; // a jump over p3
    f.w.next();
    f.w.next();
    EXPECT_EQ(f.route(), (QStringList{"p0", "p1", "p4"}));
    EXPECT_FALSE(f.w.onRoute(f.p[3]));

    // Back onto a page the run skipped: it joins the route, the later ones leave it.
    f.w.back();
    EXPECT_EQ(f.active(), "p3");
    EXPECT_EQ(f.route(), (QStringList{"p0", "p1", "p3"}));
    f.w.back();
    f.w.back();
    EXPECT_EQ(f.route(), QStringList{"p0"});

    // Arrival from code drops what lies at or after the page, like going back.
    f.w.setActivePage(f.p[4]);
    EXPECT_EQ(f.route(), (QStringList{"p0", "p4"}));
    f.w.setActivePage(f.p[0]);
    EXPECT_EQ(f.route(), QStringList{"p0"});
}

TEST(Wizard, ButtonsTitleAndCaptionsFollowTheActivePage)
{
    Fixture f(3);
    f.w.setButtonCaption(WizardButton::Start, "&Torna all'inizio");
    f.w.setButtonCaption(WizardButton::Finish, "&Stampa");
    f.p[2]->setButtons(WizardButton::Start | WizardButton::Back | WizardButton::Finish);
    auto *next = f.w.button(WizardButton::Next);
    auto *back = f.w.button(WizardButton::Back);
    auto *fin = f.w.button(WizardButton::Finish);
    EXPECT_EQ(f.w.button(WizardButton::Start)->text(), "&Torna all'inizio");
    EXPECT_EQ(f.w.titleLabel()->text(), "Pagina 0");
    EXPECT_FALSE(next->isHidden());
    EXPECT_TRUE(fin->isHidden());
    EXPECT_FALSE(back->isEnabled()); // nothing before the first page

    // The buttons drive the same moves as the calls.
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(f.active(), "p1");
    EXPECT_TRUE(back->isEnabled());
    f.p[1]->setTitle("Nuovo titolo");
    EXPECT_EQ(f.w.titleLabel()->text(), "Nuovo titolo");
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(f.active(), "p2");
    EXPECT_TRUE(next->isHidden());
    EXPECT_FALSE(fin->isHidden());
    EXPECT_EQ(fin->text(), "&Stampa");
    QTest::mouseClick(f.w.button(WizardButton::Start), Qt::LeftButton);
    EXPECT_EQ(f.active(), "p0");
}

namespace {
// Alt plus the underlined letter of a button, sent as the window system sends it (an open popup,
// a combo's or a completer's list, gets it first).
void pressAlt(QWidget *window, Qt::Key key) { QTest::keyClick(window->windowHandle(), key, Qt::AltModifier); }
} // namespace

TEST(Wizard, AltMnemonicsReachTheButtonsFromEveryEditor)
{
    Fixture f(2);
    auto *grid = new VerticalGrid(f.p[0]);
    QStringListModel towns({QStringLiteral("RODIGO"), QStringLiteral("ROMA"), QStringLiteral("ROVIGO")});
    VerticalGridRow *town = grid->addLookupRow(QStringLiteral("comune"), QStringLiteral("Comune"), [&towns] {
        return VerticalGridRow::LookupList{&towns, 0};
    });
    VerticalGridRow *name = grid->addTextRow(QStringLiteral("nome"), QStringLiteral("Nome"));
    auto *plain = new QLineEdit(f.p[0]);
    auto *choice = new QComboBox(f.p[0]);
    choice->addItems({QStringLiteral("Uno"), QStringLiteral("Due")});
    auto *l = new QVBoxLayout(f.p[0]);
    l->addWidget(grid);
    l->addWidget(plain);
    l->addWidget(choice);
    f.w.resize(600, 400);
    f.w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.w));
    f.w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&f.w));

    struct Case {
        const char *what;
        std::function<QWidget *()> focus; // the editor, after the user's keys
    };
    const QList<Case> cases = {
        {"municipality list, its completions open",
         [&] {
             QWidget *e = town->lineEdit();
             e->setFocus();
             QTest::keyClicks(e, QStringLiteral("RO"));
             return e;
         }},
        {"municipality list dropped down",
         [&] {
             auto *c = qobject_cast<QComboBox *>(town->lineEdit()->parentWidget());
             c->setFocus();
             c->showPopup();
             return static_cast<QWidget *>(c);
         }},
        {"text row",
         [&] {
             name->lineEdit()->setFocus();
             return static_cast<QWidget *>(name->lineEdit());
         }},
        {"line editor",
         [&] {
             plain->setFocus();
             return static_cast<QWidget *>(plain);
         }},
        {"choice list dropped down",
         [&] {
             choice->setFocus();
             choice->showPopup();
             return static_cast<QWidget *>(choice);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f.w.start();
        ASSERT_EQ(f.active(), "p0");
        QWidget *editor = c.focus();
        QApplication::processEvents();
        const QString before = town->lineEdit()->text() + u'|' + name->lineEdit()->text() + u'|' + plain->text();
        pressAlt(&f.w, Qt::Key_A);
        // a button's mnemonic clicks it as a short animation
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.active() == QLatin1String("p1"); }, 1000))
            << "Alt+A left the wizard on its page";
        EXPECT_EQ(town->lineEdit()->text() + u'|' + name->lineEdit()->text() + u'|' + plain->text(), before)
            << "Alt+A was typed into " << editor->metaObject()->className();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        if (QWidget *p = QApplication::activePopupWidget())
            p->close();
    }
}
