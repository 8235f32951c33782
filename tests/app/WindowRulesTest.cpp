#include "platform/WindowRules.h"
#include "app/Startup.h"
#include "app/TFormPluvexMain.h"
#include "calculators/imu/ComuniLookup.h"
#include "calculators/imu/ImuAdvancePage.h"
#include "calculators/imu/TFormAddAcconto.h"
#include "core/InputError.h"
#include "core/ItalianFormat.h"
#include "core/NumberEdit.h"
#include "data/TFormAddIndice.h"
#include "data/TFormNuovoUfficio.h"
#include "forms/f24elide/F24ElideGrid.h"
#include "forms/f24elide/F24ElidePage.h"
#include "forms/f24elide/TFormEstremi.h"
#include "support/PageRules.h"
#include "support/TestSupport.h"
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>

namespace {
class WindowRules : public ::testing::Test {
protected:
    void start()
    {
        RunUnitInitialisations();
        CreateApplicationObjects(*qApp);
        FormPluvexMain->resize(1208, 727);
        FormPluvexMain->show();
        QApplication::processEvents();
    }
    void TearDown() override { DestroyApplicationObjects(); }

    // PLUVEX_PAGE_SHOTS=<folder> keeps a picture of every page for a look by eye.
    static void keepShot(const QString &path)
    {
        const QString dir = qEnvironmentVariable("PLUVEX_PAGE_SHOTS");
        if (dir.isEmpty())
            return;
        QString name = path;
        name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("_"));
        FormPluvexMain->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
    }
};

QString joined(const QStringList &l) { return l.join(QLatin1Char('\n')); }

// Fails the test with the problems not told before under `where`, and remembers them.
void ReportOnce(QSet<QString> &told, const QStringList &problems, const QString &where)
{
    QStringList fresh;
    for (const QString &p : problems)
        if (!told.contains(p)) {
            told.insert(p);
            fresh << p;
        }
    if (!fresh.isEmpty())
        ADD_FAILURE() << where.toStdString() << ":\n  " << fresh.join(QStringLiteral("\n  ")).toStdString();
}
} // namespace

// Every page of the main window, found through its page controls, at the design size.
TEST_F(WindowRules, EveryPageFollowsTheRulesAtTheDesignSize)
{
    start();
    int pages = 0, steps = 0;
    QSet<QString> told; // a fault of a tab bar above several pages is told once
    auto check = [&](const QStringList &problems, const QString &path) { ReportOnce(told, problems, path); };
    test::forEachPage(FormPluvexMain->cxPageControl1, [&](QWidget *page, const QString &path) {
        ++pages;
        // a list with a row count shows one row, so its cells are measured too
        for (QLabel *l : page->findChildren<QLabel *>())
            if (auto *count = qobject_cast<QSpinBox *>(l->buddy());
                count && l->text() == QLatin1String("Numero di righe") && count->value() == 0 && count->isVisible())
                count->setValue(1);
        QApplication::processEvents();
        keepShot(path);
        check(test::pageRuleProblems(page), path);
        test::forEachWizardStep(page, path, [&](QWidget *, const QString &stepPath) {
            ++steps;
            keepShot(stepPath);
            check(test::pageRuleProblems(page), stepPath);
        });
    });
    EXPECT_GE(pages, 18);
    EXPECT_GE(steps, 40);
}

// A refused field's note takes room of its own on every page and wizard step: it covers no
// other field, reads whole, follows its field when the page scrolls and goes when the entry is
// corrected, at the design size and on a screen of 1024 x 768.
TEST_F(WindowRules, NotesOfRefusedFieldsTakeRoomOfTheirOwn)
{
    start();
    for (const QSize size : {QSize(1208, 727), QSize(1024, 728)}) {
        FormPluvexMain->resize(size);
        QApplication::processEvents();
        const QString at = QStringLiteral(" (%1 x %2)").arg(size.width()).arg(size.height());
        QSet<QString> told;
        int fields = 0;
        auto check = [&](QWidget *page, const QString &path) {
            for (QLineEdit *l : page->findChildren<QLineEdit *>())
                fields += l->isVisible() ? 1 : 0;
            ReportOnce(told, test::refusalNoteProblems(page), path + at);
        };
        test::forEachPage(FormPluvexMain->cxPageControl1, [&](QWidget *page, const QString &path) {
            check(page, path);
            test::forEachWizardStep(page, path, [&](QWidget *, const QString &stepPath) { check(page, stepPath); });
        });
        EXPECT_GE(fields, 200);
    }
}

// A refused cell of the F24 Elide Erario grid, on a screen of 1024 x 768 where the page
// scrolls sideways: the note under the grid reads whole from its start at either end.
TEST_F(WindowRules, GridNoteStaysInViewWhenThePageScrollsSideways)
{
    start();
    FormPluvexMain->resize(1024, 728);
    FormPluvexMain->dxNavBar1Item3->click();
    FormPluvexMain->cxPageControl4->setCurrentWidget(FormPluvexMain->cxTabSheet34);
    F24ElidePage *page = FormPluvexMain->pageF24Elide();
    page->cxPageControl7->setCurrentWidget(page->cxTabSheet39);
    page->cxSpinEdit24->setValue(2);
    QApplication::processEvents();
    QTableView *grid = page->cxGrid19;
    int amount = -1;
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->model()->headerData(c, Qt::Horizontal).toString() == QLatin1String("Importo"))
            amount = c;
    ASSERT_GE(amount, 0);
    const QModelIndex cell = grid->model()->index(0, amount);
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto *line = qobject_cast<QLineEdit *>(grid->indexWidget(cell));
    ASSERT_NE(line, nullptr);
    QTest::keyClicks(line, "-5");
    QTest::keyClick(line, Qt::Key_Return);
    QApplication::processEvents();
    QWidget *note = InputNoteOf(line);
    ASSERT_TRUE(note && note->isVisible());
    QScrollArea *area = nullptr;
    for (QWidget *p = note->parentWidget(); p && !area; p = p->parentWidget())
        area = qobject_cast<QScrollArea *>(p);
    ASSERT_NE(area, nullptr);
    EXPECT_GT(area->horizontalScrollBar()->maximum(), 0); // the case in point: a page wider than its view
    keepShot(QStringLiteral("Nota sotto la griglia Erario"));
    EXPECT_EQ(joined(test::noteProblems(page)).toStdString(), "");
}

// After "Calcola acconto" the results and "Aggiungi all'elenco" show within the width.
TEST_F(WindowRules, ImuResultsFitAfterTheCalculation)
{
    start();
    auto *w = FormPluvexMain;
    w->dxNavBar1Item2->click();
    w->cxPageControl2->setCurrentWidget(w->cxTabSheet23);
    w->pageAccontoIMU()->cxRenditaIMU->setValue(QVariant::fromValue(Currency::fromDouble(1000)));
    w->pageAccontoIMU()->cxButton97->click();
    QApplication::processEvents();
    keepShot(QStringLiteral("Acconto IMU calcolato"));
    EXPECT_EQ(joined(test::pageRuleProblems(w->cxTabSheet23)).toStdString(), "");
}

// At the minimum size a page may scroll, but every button stays within reach.
TEST_F(WindowRules, ButtonsReachableAtTheMinimumSize)
{
    start();
    FormPluvexMain->resize(800, 575);
    QApplication::processEvents();
    test::forEachPage(FormPluvexMain->cxPageControl1, [&](QWidget *page, const QString &path) {
        for (QPushButton *b : page->findChildren<QPushButton *>()) {
            if (!b->isVisible())
                continue;
            bool scrolls = false;
            for (QWidget *p = b->parentWidget(); p && p != page; p = p->parentWidget())
                if (qobject_cast<QScrollArea *>(p))
                    scrolls = true;
            const QRect r(b->mapTo(page, QPoint(0, 0)), b->size());
            EXPECT_TRUE(scrolls || page->rect().contains(r))
                << path.toStdString() << ": " << b->text().toStdString() << " out of reach";
        }
    });
}

// At the main window's minimum size, and on a screen of 1024 x 768, every page is still
// usable: no text is cut (a page or grid may scroll instead), and every amount field shows the
// amounts up to a billion whole (a larger one scrolls in its editor).
TEST_F(WindowRules, NoTextCutAtTheMinimumSize)
{
    start();
    EXPECT_LE(FormPluvexMain->minimumWidth(), 800);
    EXPECT_LE(FormPluvexMain->minimumHeight(), 575);
    for (const QSize size : {FormPluvexMain->minimumSize(), QSize(1024, 768 - 40)}) {
        FormPluvexMain->resize(size);
        QApplication::processEvents();
        const QString at = QStringLiteral(" (%1 x %2)").arg(size.width()).arg(size.height());
        QSet<QString> told;
        test::forEachPage(FormPluvexMain->cxPageControl1, [&](QWidget *page, const QString &path) {
            QStringList problems = test::cutTextProblems(page);
            for (NumberEdit *e : page->findChildren<NumberEdit *>()) {
                if (!e->isVisible() || e->mode() != NumberEdit::Money)
                    continue;
                const QString largest =
                    FormatEuro(std::min(std::max(std::fabs(e->minimum()), std::fabs(e->maximum())), 999999999.99L));
                const int needs = e->fontMetrics().horizontalAdvance(largest);
                if (e->contentsRect().width() - 4 < needs)
                    problems << QStringLiteral("%1: %2 px per \"%3\", largo %4 px")
                                    .arg(e->objectName())
                                    .arg(e->contentsRect().width())
                                    .arg(largest)
                                    .arg(needs);
            }
            ReportOnce(told, problems, path + at);
            if (size.width() == 1024)
                keepShot(path + at);
        });
    }
}

// One selected item across both groups of the navigation bar, at start and after clicks.
TEST_F(WindowRules, NavigationBarHasOneSelectedItem)
{
    start();
    auto *w = FormPluvexMain;
    auto checked = [w] {
        QStringList names;
        for (QToolButton *b : w->dxNavBar1->findChildren<QToolButton *>())
            if (b->isChecked())
                names << b->objectName();
        return names;
    };
    EXPECT_EQ(checked(), QStringList{"dxNavBar1Item1"});
    w->dxNavBar1Item5->click();
    EXPECT_EQ(checked(), QStringList{"dxNavBar1Item5"});
    w->dxNavBar1Item1->click();
    EXPECT_EQ(checked(), QStringList{"dxNavBar1Item1"});
    w->dxNavBar1Item3->click();
    w->dxNavBar1Item5->click();
    w->dxNavBar1Item2->click();
    EXPECT_EQ(checked(), QStringList{"dxNavBar1Item2"});
    EXPECT_EQ(w->cxPageControl1->currentIndex(), 1);

    // by keyboard: Tab from the page reaches the navigation at the chosen item, never at
    // "Calcolatrice" beside it, and leaves it for the page again
    w->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    w->cxPageControl1->currentWidget()->setFocus();
    QWidget *reached = nullptr;
    for (int i = 0; i < 80 && !reached; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (w->dxNavBar1->isAncestorOf(QApplication::focusWidget()))
            reached = QApplication::focusWidget();
    }
    EXPECT_EQ(reached, w->dxNavBar1Item2);
    // and Tab goes on from there into the page
    QTest::keyClick(reached, Qt::Key_Tab);
    EXPECT_TRUE(w->cxPageControl1->currentWidget()->isAncestorOf(QApplication::focusWidget()));
}

// The dialogs: their title reads whole and Tab goes through them in reading order.
TEST_F(WindowRules, DialogsShowTheirTitleAndTabInReadingOrder)
{
    start();
    ComuniLookup comuni;
    std::vector<std::unique_ptr<QWidget>> dialogs;
    dialogs.emplace_back(new TFormAddAcconto(&comuni, FormPluvexMain));
    dialogs.emplace_back(new TFormEstremi(FormPluvexMain));
    dialogs.emplace_back(new TFormNuovoUfficio(FormPluvexMain));
    dialogs.emplace_back(new TFormAddIndice(FormPluvexMain));
    for (auto &d : dialogs) {
        d->show();
        QApplication::processEvents();
        EXPECT_GE(d->width(), TitleWidth(d.get())) << d->windowTitle().toStdString();
        EXPECT_EQ(joined(test::tabOrderProblems(d.get())).toStdString(), "") << d->windowTitle().toStdString();
        d->hide();
    }
}

// The municipality list shows twenty rows at a time and follows what is typed.
TEST_F(WindowRules, MunicipalityDropDownIsBoundedWithTypeAhead)
{
    start();
    ComuniLookup::open();
    ComuniLookup lookup;
    QComboBox combo;
    lookup.setupCombo(&combo);
    ASSERT_GT(combo.count(), 1000);
    combo.show();
    combo.showPopup();
    QApplication::processEvents();
    QAbstractItemView *view = combo.view();
    EXPECT_EQ(combo.maxVisibleItems(), 20);
    auto *table = qobject_cast<QTableView *>(view);
    ASSERT_NE(table, nullptr);
    const int rows = view->viewport()->height() / table->verticalHeader()->defaultSectionSize();
    EXPECT_GE(rows, 15);
    EXPECT_LE(rows, 21);
    EXPECT_LE(table->verticalHeader()->defaultSectionSize(), table->fontMetrics().height() + 8); // compact rows
    combo.hidePopup();
    combo.setFocus();
    QTest::keyClicks(&combo, "ROMA");
    EXPECT_TRUE(combo.currentText().startsWith("ROMA")) << combo.currentText().toStdString();
    // a name with a space is typed whole: the space does not open the list
    QTest::qWait(QApplication::keyboardInputInterval() + 50);
    QTest::keyClicks(&combo, "REGGIO NELL");
    EXPECT_EQ(combo.currentText(), "REGGIO NELL'EMILIA");
    EXPECT_FALSE(combo.view()->isVisible());
}
