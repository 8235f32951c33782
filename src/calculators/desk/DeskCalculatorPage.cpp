/*
 * Builds the calculator page, with the tape grid and its toolbars above the display, the message
 * label and the keypad, and joins them to m_calc and m_tape. Keypad buttons and the display's key
 * presses go through run, which executes a step, reports an exception and copies the calculator's
 * text back into the widgets. Edits in the tape take another path: TapeGridDelegate checks the
 * typed value and writes it to the model, and Ricalcola then brings the calculator in line with
 * it. Toolbar actions that read the tape's values stop first at a value that was refused.
 */
#include "calculators/desk/DeskCalculatorPage.h"
#include "core/HtmlClipboard.h"
#include "core/ItalianFormat.h"
#include "core/Messages.h"
#include "platform/GridDelegate.h"
#include "platform/GridExport.h"
#include "platform/MemTableModel.h"
#include "platform/RefusedEntries.h"
#include "platform/TablePrinter.h"
#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

namespace {

// The display shows values only: no text caret.
class NoCaretStyle : public QProxyStyle {
public:
    // Qt asks the style for the caret width when it draws a line edit, so zero hides the caret
    // without changing how the widget works. Other metrics go to the base style.
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_TextCursorWidth)
            return 0;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

} // namespace

// The tape grid's cells: vertical lines between the columns only, and the values edited
// as numbers in the Italian form. Keeps the editor that is open so that a toolbar action
// can end the editing first.
class TapeGridDelegate : public GridDelegate {
public:
    using GridDelegate::GridDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        GridDelegate::paint(painter, option, index);
        painter->save();
        // Drawn after the base painting so that the cell's background does not cover the line. A
        // pen width of 0 is cosmetic, one device pixel at any scale, and save and restore keep
        // this pen from leaking into the next cell.
        painter->setPen(QPen(QColor(208, 208, 208), 0));
        painter->drawLine(option.rect.topRight(), option.rect.bottomRight());
        painter->restore();
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QWidget *editor = nullptr;
        // The value column alone gets its own editor. setEditorData and setModelData cast to
        // QLineEdit on the same column test, so the three tests must be changed together.
        if (index.column() == DeskCalculatorPage::cxGrid1DBTableView1valore) {
            auto *line = new QLineEdit(parent);
            line->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line->setFrame(false);
            // an unreadable value stays as typed, marked with why, and the cell keeps its value
            SetEntryCheck(line, [](const QString &text) {
                if (text.trimmed().isEmpty())
                    return QStringLiteral("Il valore deve essere specificato");
                bool ok = false;
                // The check answers with an empty text for an accepted value and with the reason
                // otherwise. isfinite also turns away input that parses to infinity or NaN, which
                // a tape value must not be.
                const long double v = StrToFloatIt(text.trimmed(), &ok);
                return ok && std::isfinite(v) ? QString()
                                              : QStringLiteral("Il valore non è un numero (per esempio 1.234,56)");
            });
            editor = line;
        } else {
            editor = GridDelegate::createEditor(parent, option, index);
        }
        // Remembered whichever kind of editor was made, so that endEditing also works for the
        // columns handled by GridDelegate.
        m_editor = editor;
        return editor;
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        if (index.column() == DeskCalculatorPage::cxGrid1DBTableView1valore) {
            // The editor is filled from the raw number and not from the cell's display text, so it
            // starts in the Italian form that StrToFloatIt reads back. A cell without a value
            // gives an empty editor.
            const QVariant v = index.data(TableRole::RawValue);
            static_cast<QLineEdit *>(editor)->setText(v.isValid() ? FloatToStrIt(v.toDouble()) : QString());
            return;
        }
        GridDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        if (index.column() == DeskCalculatorPage::cxGrid1DBTableView1valore) {
            // An emptied or unreadable value is not taken: the cell keeps its value.
            if (RefusesEntry(editor))
                return;
            bool ok = false;
            // The check above gives only yes or no, so the text is parsed here to get the number.
            // The cell is written only when that succeeds with a finite value.
            const long double v = StrToFloatIt(static_cast<QLineEdit *>(editor)->text(), &ok);
            if (ok && std::isfinite(v))
                model->setData(index, static_cast<double>(v), Qt::EditRole);
            return;
        }
        GridDelegate::setModelData(editor, model, index);
    }

    void destroyEditor(QWidget *editor, const QModelIndex &index) const override
    {
        // Compared first because another editor may have opened before this one is destroyed.
        // Clearing without the test would lose track of the newer one.
        if (m_editor == editor)
            m_editor.clear();
        GridDelegate::destroyEditor(editor, index);
    }

    // Commits and closes the open editor, if any.
    void endEditing()
    {
        if (QWidget *editor = m_editor.data()) {
            // Commit must come before close: the view answers commitData by calling setModelData
            // on the editor, which has to exist still. A refused value is not written, so after
            // closing the cell shows its old one.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

private:
    // A QPointer becomes null when the widget is deleted, so endEditing cannot act on an editor
    // that is gone. It is mutable because the overrides that set it are const.
    mutable QPointer<QWidget> m_editor;
};

// m_calc holds m_tape by reference, so the tape has to outlive the calculator.
DeskCalculatorPage::DeskCalculatorPage(QWidget *parent) : QWidget(parent), m_calc(m_tape)
{
    setObjectName(QStringLiteral("DeskCalculatorPage"));
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);

    // buildTape installs a warning callback that uses the display and the label, both created
    // further down. The callback must not fire until the constructor has made them.
    v->addWidget(buildTape(), 1);

    cxTextEdit1 = new QLineEdit(this);
    cxTextEdit1->setObjectName(QStringLiteral("cxTextEdit1"));
    cxTextEdit1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The program writes the display; keys reach it only through the handlers.
    cxTextEdit1->setReadOnly(true);
    cxTextEdit1->setContextMenuPolicy(Qt::NoContextMenu);
    QFont big = cxTextEdit1->font();
    big.setPixelSize(24);
    big.setBold(true);
    cxTextEdit1->setFont(big);
    // Without the filter the read-only line edit would ignore typed digits. eventFilter turns its
    // key presses into calculator steps.
    cxTextEdit1->installEventFilter(this);
    v->addWidget(cxTextEdit1);

    cxLabel1 = new QLabel(this);
    cxLabel1->setObjectName(QStringLiteral("cxLabel1"));
    cxLabel1->setTextFormat(Qt::PlainText);
    QFont bold = cxLabel1->font();
    bold.setBold(true);
    cxLabel1->setFont(bold);
    // Reserves the height of one line even while the label is empty, so that the layout does not
    // jump when a message appears.
    cxLabel1->setMinimumHeight(cxLabel1->fontMetrics().height() + 4);
    v->addWidget(cxLabel1);

    auto *keys = new QWidget(this);
    buildKeypad(keys);
    v->addWidget(keys, 0);
    // Connected once the label exists, since showMessage writes to it. It brings a message to the
    // label even when it is raised outside run.
    m_calc.messageChanged = [this] { showMessage(); };
    refresh();
}

DeskCalculatorPage::~DeskCalculatorPage() = default;

// Clicking must not move the keyboard focus, hence NoFocus; run decides afterwards whether the
// display gets it. The page is the parent at first, and the layout later moves the button under
// the widget it manages.
QPushButton *DeskCalculatorPage::key(const char *name, const QString &caption, std::function<void()> handler)
{
    auto *b = new QPushButton(caption, this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(44, 34);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(b, &QPushButton::clicked, this, std::move(handler));
    return b;
}

// A click triggers the action, so the button and any shortcut of the action end in the same slot.
// Text and tooltip are copied once; a later change to the action would not show on the button.
QPushButton *DeskCalculatorPage::actionKey(const char *name, QAction *action)
{
    auto *b = new QPushButton(action->text(), this);
    b->setObjectName(QString::fromLatin1(name));
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(44, 34);
    b->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    b->setToolTip(action->toolTip());
    connect(b, &QPushButton::clicked, action, &QAction::trigger);
    return b;
}

void DeskCalculatorPage::buildKeypad(QWidget *keys)
{
    auto *h = new QHBoxLayout(keys);
    h->setContentsMargins(0, 0, 0, 0);

    auto digit = [this](const char *name, const char *d) {
        // Made into a QString captured by value, because the handler runs long after this function
        // has returned.
        const QString text = QString::fromLatin1(d);
        return key(name, text, [this, text] {
            run([this, text] {
                m_calc.AppendDigits(text);
                return true;
            });
        });
    };
    // When the display cannot be read the focus stays where it is.
    auto op = [this](const char *name, const QString &caption, int code) {
        return key(name, caption, [this, code] { run([this, code] { return m_calc.ProcessTapeOperation(code); }); });
    };
    // For calculator methods without arguments or result. A member pointer is enough to name them,
    // and runStep then sends the focus to the display.
    auto step = [this](void (DeskCalculator::*f)()) { return [this, f] { runStep(f); }; };

    acPerc = new QAction(QStringLiteral("%"), this);
    acPerc->setObjectName(QStringLiteral("acPerc"));
    acPerc->setShortcut(QKeySequence(Qt::Key_F2));
    // The shortcut works while the focus is on the page or one of its children. It also needs the
    // addAction call below: the shortcut of an action that no widget holds is not delivered.
    acPerc->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(acPerc);
    connect(acPerc, &QAction::triggered, this, &DeskCalculatorPage::acPercExecute);
    acIncolla = new QAction(QStringLiteral("Incolla"), this);
    acIncolla->setObjectName(QStringLiteral("acIncolla"));
    acIncolla->setToolTip(QStringLiteral("Incolla nella casella il valore numerico copiato negli appunti"));
    connect(acIncolla, &QAction::triggered, this, &DeskCalculatorPage::acIncollaExecute);
    acArrotonda = new QAction(QStringLiteral("Arrotonda"), this);
    acArrotonda->setObjectName(QStringLiteral("acArrotonda"));
    acArrotonda->setToolTip(QStringLiteral("Arrotonda al centessimo"));
    connect(acArrotonda, &QAction::triggered, this, &DeskCalculatorPage::acArrotondaExecute);
    acApplica = new QAction(QStringLiteral("Applica"), this);
    acApplica->setObjectName(QStringLiteral("acApplica"));
    connect(acApplica, &QAction::triggered, this, &DeskCalculatorPage::acApplicaExecute);

    // Number pad.
    auto *pad = new QGridLayout;
    cxButton19 = key("cxButton19", QStringLiteral("Indietro"), step(&DeskCalculator::Backspace));
    cxButton20 = key("cxButton20", QStringLiteral("CE"), step(&DeskCalculator::ClearEntry));
    cxButton21 = key("cxButton21", QStringLiteral("C"), step(&DeskCalculator::ClearCalculator));
    cxButton22 = actionKey("cxButton22", acIncolla);
    cxButton1 = digit("cxButton1", "7");
    cxButton2 = digit("cxButton2", "8");
    cxButton3 = digit("cxButton3", "9");
    cxButton4 = digit("cxButton4", "4");
    cxButton5 = digit("cxButton5", "5");
    cxButton6 = digit("cxButton6", "6");
    cxButton7 = digit("cxButton7", "1");
    cxButton8 = digit("cxButton8", "2");
    cxButton9 = digit("cxButton9", "3");
    cxButton18 = key("cxButton18", QStringLiteral("0"), step(&DeskCalculator::ZeroKey));
    cxButton11 = key("cxButton11", QStringLiteral(","), step(&DeskCalculator::DecimalKey));
    cxButton17 = key("cxButton17", QStringLiteral("+/-"), step(&DeskCalculator::ToggleSign));
    cxButton14 = op("cxButton14", QStringLiteral("/"), opDivide);
    cxButton15 = op("cxButton15", QStringLiteral("*"), opMultiply);
    cxButton12 = op("cxButton12", QStringLiteral("-"), opSubtract);
    cxButton10 = op("cxButton10", QStringLiteral("+"), opAdd);
    cxButton13 = actionKey("cxButton13", acPerc);
    // "=" leaves the focus where it is.
    cxButton16 = key("cxButton16", QStringLiteral("="), [this] {
        run([this] {
            m_calc.Equals();
            return false;
        });
    });
    pad->addWidget(cxButton19, 0, 0, 1, 2);
    pad->addWidget(cxButton20, 0, 2);
    pad->addWidget(cxButton21, 0, 3);
    pad->addWidget(cxButton1, 1, 0);
    pad->addWidget(cxButton2, 1, 1);
    pad->addWidget(cxButton3, 1, 2);
    pad->addWidget(cxButton14, 1, 3);
    pad->addWidget(cxButton4, 2, 0);
    pad->addWidget(cxButton5, 2, 1);
    pad->addWidget(cxButton6, 2, 2);
    pad->addWidget(cxButton15, 2, 3);
    pad->addWidget(cxButton7, 3, 0);
    pad->addWidget(cxButton8, 3, 1);
    pad->addWidget(cxButton9, 3, 2);
    pad->addWidget(cxButton12, 3, 3);
    pad->addWidget(cxButton17, 4, 0);
    pad->addWidget(cxButton18, 4, 1);
    pad->addWidget(cxButton11, 4, 2);
    pad->addWidget(cxButton10, 4, 3);
    pad->addWidget(cxButton22, 5, 0, 1, 2);
    pad->addWidget(cxButton13, 5, 2);
    pad->addWidget(cxButton16, 5, 3);
    // The empty row below the keys takes the spare height, so the keys stay together at the top.
    pad->setRowStretch(6, 1);
    h->addLayout(pad);
    h->addSpacing(12);

    // VAT keys.
    auto *vat = new QGridLayout;
    cxButton23 = op("cxButton23", QStringLiteral("+ IVA 22%"), opAddVat22);
    cxButton24 = op("cxButton24", QStringLiteral("- IVA 22%"), opRemoveVat22);
    cxButton25 = op("cxButton25", QStringLiteral("IVA 22%"), opVat22);
    cxButton26 = op("cxButton26", QStringLiteral("+ IVA 10%"), opAddVat10);
    cxButton27 = op("cxButton27", QStringLiteral("- IVA 10%"), opRemoveVat10);
    cxButton28 = op("cxButton28", QStringLiteral("IVA 10%"), opVat10);
    cxButton29 = op("cxButton29", QStringLiteral("+ IVA 4%"), opAddVat4);
    cxButton30 = op("cxButton30", QStringLiteral("- IVA 4%"), opRemoveVat4);
    cxButton31 = op("cxButton31", QStringLiteral("IVA 4%"), opVat4);
    cxButton32 = actionKey("cxButton32", acArrotonda);
    const QList<QPushButton *> vatKeys = {cxButton23, cxButton24, cxButton25, cxButton26, cxButton27,
                                          cxButton28, cxButton29, cxButton30, cxButton31};
    // Three keys to a row in list order, so index 4 goes to row 1, column 1. The list is grouped
    // to give one VAT rate per row, with add, remove and VAT alone as the columns.
    for (int i = 0; i < vatKeys.size(); ++i)
        vat->addWidget(vatKeys.at(i), i / 3, i % 3);
    vat->addWidget(cxButton32, 3, 0, 1, 3);
    auto *middle = new QVBoxLayout;
    middle->addLayout(vat);

    // Functions.
    auto *fn = new QGridLayout;
    fn->setSpacing(4);
    cxButton34 = op("cxButton34", QStringLiteral("Log"), opLog);
    cxButton37 = op("cxButton37", QStringLiteral("Ln"), opLn);
    cxButton39 = op("cxButton39", QStringLiteral("Exp"), opExp);
    cxButton35 = op("cxButton35", QStringLiteral("Sqrt"), opSqrt);
    cxButton36 = op("cxButton36", QStringLiteral("1/x"), opReciprocal);
    cxButton38 = op("cxButton38", QStringLiteral("x²"), opSquare);
    cxButton41 = op("cxButton41", QStringLiteral("x³"), opCube);
    cxButton40 = op("cxButton40", QStringLiteral("x^y"), opPower);
    // Capital pi and phi: the glyphs a symbol font gives the key captions "P" and "F".
    cxButton45 = key("cxButton45", QStringLiteral("Π"), [this] { cxButton45Click(); });
    cxButton45->setToolTip(QStringLiteral("Il numero PI"));
    cxButton46 = key("cxButton46", QStringLiteral("Φ"), [this] { cxButton46Click(); });
    cxButton46->setToolTip(QStringLiteral("Il numero Phi"));
    const QList<QPushButton *> fnKeys = {cxButton34, cxButton37, cxButton39, cxButton35, cxButton36,
                                         cxButton38, cxButton41, cxButton40, cxButton45, cxButton46};
    // Five keys to a row: index 7, the x^y key, goes to row 1, column 2.
    for (int i = 0; i < fnKeys.size(); ++i)
        fn->addWidget(fnKeys.at(i), i / 5, i % 5);
    middle->addSpacing(8);
    middle->addLayout(fn);
    middle->addStretch(1);
    h->addLayout(middle);
    h->addSpacing(12);
    auto *right = new QVBoxLayout;

    // Fee breakdown.
    cxGroupBox1 = new QGroupBox(keys);
    cxGroupBox1->setObjectName(QStringLiteral("cxGroupBox1"));
    auto *g = new QGridLayout(cxGroupBox1);
    // The lists become children of cxGroupBox1, so the group box must exist before this is called.
    // design is the position selected at the start.
    auto combo = [this](const char *name, const QStringList &items, int design) {
        auto *c = new QComboBox(cxGroupBox1);
        c->setObjectName(QString::fromLatin1(name));
        c->addItems(items);
        c->setCurrentIndex(design);
        c->setSizeAdjustPolicy(QComboBox::AdjustToContents); // every choice reads whole
        return c;
    };
    // Positions in these three lists are the numbers that Applica tests, so an entry cannot be
    // moved or inserted here without changing Applica as well. Position 3, for example, is the
    // withholding of 23% on 20%.
    cxComboBox1 = combo("cxComboBox1",
                        {QStringLiteral("Nessuna"), QStringLiteral("20%"), QStringLiteral("23% sul 50%"),
                         QStringLiteral("23% sul 20%"), QStringLiteral("4%")},
                        1);
    // The two blank entries, at positions 6 and 7, fall outside the ranges Applica checks, so they
    // add neither INPS nor a surcharge.
    cxComboBox2 = combo("cxComboBox2",
                        {QStringLiteral("Nessuna"), QStringLiteral("INPS 4%"), QStringLiteral("Maggiorazione 2%"),
                         QStringLiteral("Maggiorazione 4%"), QStringLiteral("Maggiorazione 2% + INPS 4%"),
                         QStringLiteral("Maggiorazione 4% + INPS 4%"), QString(), QString()},
                        1);
    // Starts at position 3, which is 22%, the same default that FeeChoices has.
    cxComboBox3 =
        combo("cxComboBox3",
              {QStringLiteral("Nessuna"), QStringLiteral("4%"), QStringLiteral("10%"), QStringLiteral("22%")}, 3);
    auto label = [this](const QString &text, QComboBox *buddy) {
        auto *l = new QLabel(text, cxGroupBox1);
        l->setBuddy(buddy);
        return l;
    };
    g->addWidget(label(QStringLiteral("Previdenza"), cxComboBox2), 0, 0);
    g->addWidget(cxComboBox2, 1, 0);
    g->addWidget(label(QStringLiteral("IVA"), cxComboBox3), 2, 0);
    g->addWidget(cxComboBox3, 3, 0);
    g->addWidget(label(QStringLiteral("Rit. d'acconto"), cxComboBox1), 4, 0);
    g->addWidget(cxComboBox1, 5, 0);
    cxButton33 = actionKey("cxButton33", acApplica);
    cxButton33->setParent(cxGroupBox1);
    g->addWidget(cxButton33, 6, 0);
    right->addWidget(cxGroupBox1);
    right->addStretch(1);
    h->addLayout(right);
}

// step answers whether the display should get the focus afterwards. If it throws, the answer stays
// false and the focus is not moved.
void DeskCalculatorPage::run(const std::function<bool()> &step)
{
    bool focusAfter = false;
    try {
        focusAfter = step();
    } catch (const std::exception &e) {
        ShowErrorMessage(QString::fromLocal8Bit(e.what()));
    }
    // Done after an exception too, because the calculator may have changed before it was thrown
    // and the widgets would otherwise show the old state.
    refresh();
    if (focusAfter)
        cxTextEdit1->setFocus();
}

void DeskCalculatorPage::runStep(void (DeskCalculator::*step)())
{
    run([this, step] {
        (m_calc.*step)();
        // These steps have no answer of their own, so the focus goes to the display unless the
        // step throws.
        return true;
    });
}

void DeskCalculatorPage::refresh()
{
    // setText resets the cursor and the selection, so it is skipped when the text has not changed.
    if (cxTextEdit1->text() != m_calc.display())
        cxTextEdit1->setText(m_calc.display());
    showMessage();
}

void DeskCalculatorPage::showMessage()
{
    cxLabel1->setText(m_calc.message());
    switch (m_calc.messageKind()) {
    case DeskCalculator::MessageKind::Error:
        cxLabel1->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
        break;
    case DeskCalculator::MessageKind::Warning:
        cxLabel1->setStyleSheet(QStringLiteral("color: rgb(255, 128, 0);"));
        break;
    case DeskCalculator::MessageKind::None:
        // The empty style sheet removes the colour left by an earlier error or warning.
        cxLabel1->setStyleSheet(QString());
        break;
    }
}

void DeskCalculatorPage::HideDisplayCaret()
{
    auto *style = new NoCaretStyle;
    // setStyle does not take ownership. As a child of the display the style is deleted together
    // with it.
    style->setParent(cxTextEdit1);
    cxTextEdit1->setStyle(style);
}

void DeskCalculatorPage::ClearCalculator()
{
    m_calc.ClearCalculator();
    // Needed because this call does not go through run, which otherwise brings the widgets up to
    // date.
    refresh();
}

bool DeskCalculatorPage::cxTextEdit1KeyDown(int key, Qt::KeyboardModifiers modifiers)
{
    // Both Ctrl and the keypad flag are required, so the same characters typed on the main keys
    // keep their ordinary meaning. False tells eventFilter to go on with the key.
    if (!(modifiers & Qt::ControlModifier) || !(modifiers & Qt::KeypadModifier))
        return false;
    const bool shift = modifiers & Qt::ShiftModifier;
    std::optional<DeskCalculator::QuickKey> quick;
    switch (key) {
    case Qt::Key_Asterisk:
        quick = DeskCalculator::QuickKey::PadMultiply;
        break;
    case Qt::Key_Minus:
        quick = DeskCalculator::QuickKey::PadMinus;
        break;
    case Qt::Key_Plus:
        quick = DeskCalculator::QuickKey::PadPlus;
        break;
    case Qt::Key_0:
        quick = DeskCalculator::QuickKey::Pad0;
        break;
    // The decimal key of the pad reports a period or a comma depending on the keyboard layout.
    case Qt::Key_Period:
    case Qt::Key_Comma:
        quick = DeskCalculator::QuickKey::PadDecimal;
        break;
    default:
        return false;
    }
    run([&] {
        // The answer can be ignored: quick holds one of the QuickKey values by now, and
        // QuickKeyDown has a case for each of them. With -1 as the rate, the VAT keys are taken
        // but do nothing.
        m_calc.QuickKeyDown(*quick, shift, quickVatRate());
        return true;
    });
    return true;
}

void DeskCalculatorPage::cxTextEdit1KeyPress(QChar c)
{
    // Enter gives "=", which leaves the focus where it is.
    run([&] {
        m_calc.KeyPress(c);
        return c != QLatin1Char('\r');
    });
}

bool DeskCalculatorPage::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != cxTextEdit1 || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    auto *k = static_cast<QKeyEvent *>(event);
    // Quick keys are tried first. Further down, the pad's * with Ctrl held could be taken for a
    // multiplication instead of a percentage.
    if (cxTextEdit1KeyDown(k->key(), k->modifiers()))
        return true;
    switch (k->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return false; // focus moves on as usual
    // The main Enter and the pad's Enter are both turned into '\r', whatever text the event
    // carries, because KeyPress and the focus rule for "=" look for that character.
    case Qt::Key_Return:
    case Qt::Key_Enter:
        cxTextEdit1KeyPress(QLatin1Char('\r'));
        return true;
    case Qt::Key_Backspace:
        cxTextEdit1KeyPress(QLatin1Char('\b'));
        return true;
    default:
        break;
    }
    // Keys that carry no text, such as the arrows or Shift alone, are passed over without a step.
    if (!k->text().isEmpty())
        cxTextEdit1KeyPress(k->text().at(0));
    // True consumes the event even when no step was run, so the line edit itself does not react to
    // the key.
    return true;
}

void DeskCalculatorPage::acPercExecute()
{
    // Reached both from F2 and from the % button. An unreadable display answers false and the
    // focus stays where it is.
    run([this] { return m_calc.ProcessTapeOperation(opPercent); });
}

void DeskCalculatorPage::acIncollaExecute()
{
    run([this] {
        // A clipboard without text gives an empty string, which Paste reports as an invalid number
        // without touching the display.
        m_calc.Paste(QGuiApplication::clipboard()->text());
        return true;
    });
}

void DeskCalculatorPage::acArrotondaExecute() { runStep(&DeskCalculator::Arrotonda); }

void DeskCalculatorPage::acApplicaExecute()
{
    // Set before the step, so that the display gets the focus even if the step throws, when run
    // would not move it.
    cxTextEdit1->setFocus();
    run([this] {
        // The values go by position in the order FeeChoices declares them: ritenuta, previdenza,
        // iva. The lists appear in another order on screen, and since the fields are plain ints a
        // swap would still compile.
        m_calc.Applica({cxComboBox1->currentIndex(), cxComboBox2->currentIndex(), cxComboBox3->currentIndex()});
        return true;
    });
}

void DeskCalculatorPage::cxButton45Click() { runStep(&DeskCalculator::Pi); }

void DeskCalculatorPage::cxButton46Click() { runStep(&DeskCalculator::Phi); }

QWidget *DeskCalculatorPage::buildTape()
{
    auto *box = new QWidget(this);
    auto *v = new QVBoxLayout(box);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);

    // Toolbars.
    dxBarDockControl1 = new QWidget(box);
    dxBarDockControl1->setObjectName(QStringLiteral("dxBarDockControl1"));
    auto *dock = new QHBoxLayout(dxBarDockControl1);
    dock->setContentsMargins(0, 0, 0, 0);
    dock->setSpacing(6);
    // Adds a text-only toolbar to the row. It captures dock by value, which is enough because it
    // is a pointer, and the bars appear in the order of the calls.
    auto bar = [this, dock](const QString &caption) {
        auto *b = new QToolBar(caption, dxBarDockControl1);
        b->setObjectName(caption);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setFocusPolicy(Qt::NoFocus);
        dock->addWidget(b);
        return b;
    };
    auto button = [this](QToolBar *b, const char *name, const char *buttonName, const QString &caption,
                         const QString &hint, void (DeskCalculatorPage::*handler)()) {
        auto *a = new QAction(caption, this);
        a->setObjectName(QString::fromLatin1(name));
        a->setToolTip(hint);
        a->setStatusTip(hint);
        connect(a, &QAction::triggered, this, handler);
        b->addAction(a);
        // The toolbar creates its own button for the action, so it is looked up here to be named
        // and kept from taking the focus. A click therefore does not take the focus from an open
        // cell editor, and handlers that need the typed value end the editing themselves.
        if (QWidget *w = b->widgetForAction(a)) {
            w->setObjectName(QString::fromLatin1(buttonName));
            w->setFocusPolicy(Qt::NoFocus);
        }
        return a;
    };
    barOperazioni = bar(QStringLiteral("Operazioni"));
    dxBarButton1 = button(barOperazioni, "dxBarButton1", "dxBarButton1", QStringLiteral("Inizio"),
                          QStringLiteral("Vai all'inizio"), &DeskCalculatorPage::dxBarButton1Click);
    dxBarButton2 = button(barOperazioni, "dxBarButton2", "dxBarButton2", QStringLiteral("Fine"),
                          QStringLiteral("Vai alla fine dell'elenco"), &DeskCalculatorPage::dxBarButton2Click);
    barAppunti = bar(QStringLiteral("Appunti"));
    dxBarButton3 =
        button(barAppunti, "dxBarButton3", "dxBarButton3", QStringLiteral("Copia valore"),
               QStringLiteral("Copia il valore selezionato negli appunti"), &DeskCalculatorPage::dxBarButton3Click);
    dxBarButton6 = button(barAppunti, "dxBarButton6", "dxBarButton6", QStringLiteral("Copia elenco"),
                          QStringLiteral("Copia l'elenco negli appunti"), &DeskCalculatorPage::dxBarButton6Click);
    barElenco = bar(QStringLiteral("Elenco"));
    dxBarButton5 = button(barElenco, "dxBarButton5", "dxBarButton5", QStringLiteral("Cancella"),
                          QStringLiteral("Cancella l'elenco"), &DeskCalculatorPage::dxBarButton5Click);
    dxBarButton7 = button(barElenco, "dxBarButton7", "dxBarButton7", QStringLiteral("Ricalcola"),
                          QStringLiteral("Ricalcola l'elenco dopo aver modificato dei valori"),
                          &DeskCalculatorPage::dxBarButton7Click);
    barStampa = bar(QStringLiteral("Stampa"));
    dxBarButton4 = button(barStampa, "dxBarButton4", "dxBarButton4", QStringLiteral("Stampa"),
                          QStringLiteral("Stampa l'elenco"), &DeskCalculatorPage::dxBarButton4Click);
    acExport = button(barStampa, "acExport", "dxBarButton8", QStringLiteral("Esporta"),
                      QStringLiteral("Esporta l'elenco in Excel"), &DeskCalculatorPage::acExportExecute);
    dock->addStretch(1);
    v->addWidget(dxBarDockControl1);

    // Grid.
    DataSource1 = new MemTableModel(&m_tape.dxMemData1, this);
    DataSource1->setObjectName(QStringLiteral("DataSource1"));
    // Columns are addressed elsewhere by position through the cxGrid1DBTableView1 constants. The
    // order of the calls below must match them; a column inserted in the middle would shift those
    // after it.
    DataSource1->clearColumns();
    {
        MemColumn &c = DataSource1->addColumn(QStringLiteral("RecId"), QStringLiteral("N"));
        c.readOnly = true;
        c.width = 40;
    }
    {
        MemColumn &c = DataSource1->addColumn(QStringLiteral("valuta"), QStringLiteral("Valuta"));
        c.checkBox = true;
        c.width = 50;
    }
    {
        MemColumn &c = DataSource1->addColumn(QStringLiteral("valore"), QStringLiteral("Valore"));
        // Goes with the delegate's check, which refuses a blank value: a row of the tape is
        // expected to have a number.
        c.acceptEmpty = false;
        c.width = 160;
    }
    {
        MemColumn &c = DataSource1->addColumn(QStringLiteral("op"), QStringLiteral("Operazione"));
        c.readOnly = true;
        c.width = 90;
    }
    DataSource1->addColumn(QStringLiteral("nota"), QStringLiteral("Nota")).width = 260;
    DataSource1->addColumn(QStringLiteral("mark"), QStringLiteral("mark"));
    DataSource1->addColumn(QStringLiteral("modified"), QStringLiteral("modified"));
    DataSource1->setDefaultColors(Qt::white, QColor(62, 62, 62));
    // cxGrid1DBTableView1valoreStylesGetContentStyle and the total rows' line.
    DataSource1->setCellStyle([](const MemRecord &r, int column, MemCellStyle &style) {
        // The tests below are independent of each other, so a negative, edited total gets the red
        // text, the grey background and the line together. mark and modified are read from the
        // record by name and so do not need visible columns.
        if (column != cxGrid1DBTableView1valore)
            return;
        const QVariant v = r.value(QStringLiteral("valore"));
        if (v.isValid() && v.toDouble() < 0)
            style.foreground = QColor(215, 0, 0);
        if (r.value(QStringLiteral("modified")).toBool())
            style.background = QColor(233, 233, 233);
        if (r.value(QStringLiteral("mark")).toBool())
            style.topLine = QColor(62, 62, 62);
    });

    cxGrid1 = new QTableView(box);
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    cxGrid1->setModel(DataSource1);
    // setItemDelegate does not take ownership, so the grid is made the parent and deletes the
    // delegate. The pointer is kept for EndGridEditing.
    m_delegate = new TapeGridDelegate(cxGrid1);
    cxGrid1->setItemDelegate(m_delegate);
    cxGrid1->setShowGrid(false);
    cxGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxGrid1->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                             QAbstractItemView::AnyKeyPressed);
    cxGrid1->verticalHeader()->hide();
    cxGrid1->verticalHeader()->setDefaultSectionSize(cxGrid1->fontMetrics().height() + 6);
    cxGrid1->horizontalHeader()->setSectionsMovable(false);
    cxGrid1->horizontalHeader()->setHighlightSections(false);
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    QPalette header = cxGrid1->horizontalHeader()->palette();
    header.setColor(QPalette::ButtonText, QColor(128, 128, 128));
    cxGrid1->horizontalHeader()->setPalette(header);
    QPalette grid = cxGrid1->palette();
    grid.setColor(QPalette::Base, Qt::white);
    grid.setColor(QPalette::Text, QColor(62, 62, 62));
    cxGrid1->setPalette(grid);
    // Columns added without a width are skipped and keep the header's default size.
    for (int c = 0; c < DataSource1->columnCount(); ++c)
        if (DataSource1->column(c).width > 0)
            cxGrid1->setColumnWidth(c, DataSource1->column(c).width);
    // These two columns stay hidden. They must not be passed to HiddenColumns, which shows its
    // columns again when it ends.
    cxGrid1->setColumnHidden(cxGrid1DBTableView1Column2, true);
    cxGrid1->setColumnHidden(cxGrid1DBTableView1Column4, true);
    DataSource1->followCurrent(cxGrid1);
    // Every new step comes into view.
    connect(&m_tape.dxMemData1, &MemTable::rowsInserted, cxGrid1, [this] { cxGrid1->scrollToBottom(); });
    v->addWidget(cxGrid1, 1);

    // Tape warnings go through the calculator so that they share its one message label, and a
    // newer message replaces the older.
    m_tape.showWarning = [this](const QString &text) {
        m_calc.ShowCalcWarning(text);
        refresh();
    };
    return box;
}

// Does nothing when no editor is open. Handlers call it before they use the rows, so that a value
// still being typed is written to the table first.
void DeskCalculatorPage::EndGridEditing() { m_delegate->endEditing(); }

bool DeskCalculatorPage::StopAtRefusedValue()
{
    // what the tape shows is what is read: a value refused as typed is corrected (or dropped
    // with Esc) first, not read as the value the row still holds
    return StopAtRefusedEntry(cxGrid1);
}

void DeskCalculatorPage::scrollToCurrentRow()
{
    // A negative row means the table has no current row, and then there is nothing to scroll to.
    if (m_tape.dxMemData1.currentRow() >= 0)
        cxGrid1->scrollTo(DataSource1->index(m_tape.dxMemData1.currentRow(), 0));
}

void DeskCalculatorPage::dxBarButton1Click()
{
    run([this] {
        // The table's current row has to move first, because scrollToCurrentRow reads it to find
        // its target.
        m_tape.dxMemData1.first();
        scrollToCurrentRow();
        return true;
    });
}

void DeskCalculatorPage::dxBarButton2Click()
{
    run([this] {
        m_tape.dxMemData1.last();
        scrollToCurrentRow();
        return true;
    });
}

void DeskCalculatorPage::dxBarButton3Click()
{
    // Tested outside run, so a refusal does not send the focus to the display and the value can be
    // corrected in the grid.
    if (StopAtRefusedValue())
        return;
    run([this] {
        // Without a value to copy, the clipboard keeps what it had.
        if (const std::optional<QString> text = m_tape.CurrentValueText())
            QGuiApplication::clipboard()->setText(*text);
        return true;
    });
}

void DeskCalculatorPage::dxBarButton6Click()
{
    if (StopAtRefusedValue())
        return;
    run([this] {
        // The list is offered as plain text and as HTML, so the program it is pasted into can take
        // the form it supports.
        CopyHtmlToClipboard(m_tape.ListText(), m_tape.ListHtml());
        return true;
    });
}

void DeskCalculatorPage::dxBarButton5Click()
{
    run([this] {
        // Any answer but yes leaves the tape and the calculator as they are. There is no stop at a
        // refused value here, since the values are about to be deleted anyway.
        if (ShowTaskMessage(QStringLiteral("Siete sicuri di voler cancellare l'elenco?"), mkAttenzione, mbYes) ==
            mrYes) {
            // The editor is closed while its row still exists. ForgetAll belongs with Clear: a
            // calculator that kept m_lastRowValue could take its operand for one shown on the
            // emptied tape and try to change a row that is gone.
            EndGridEditing();
            m_calc.ForgetAll();
            m_tape.Clear();
        }
        return true;
    });
}

void DeskCalculatorPage::dxBarButton7Click()
{
    if (StopAtRefusedValue())
        return;
    run([this] {
        // Commits the open editor first, or the recalculation would use the old value of that
        // cell.
        EndGridEditing();
        // Without a result the calculator stays as it was. LastValue is called after Recalculate
        // has finished, so ResumeFromTape gets the last row as it now stands.
        if (const std::optional<double> r = m_tape.Recalculate())
            m_calc.ResumeFromTape(*r, m_tape.LastValue());
        return true;
    });
}

namespace {
// Hides grid columns for a print or an export and shows them again whatever happens.
class HiddenColumns {
public:
    // The columns are copied into a QList because the storage behind an initializer_list does not
    // last until the destructor needs it.
    HiddenColumns(QTableView *view, std::initializer_list<int> columns) : m_view(view), m_columns(columns)
    {
        for (int c : m_columns)
            m_view->setColumnHidden(c, true);
    }
    // Runs when an exception leaves the scope as well. It does not remember the earlier state and
    // simply shows the columns, so only columns that are normally visible may be passed.
    ~HiddenColumns()
    {
        for (int c : m_columns)
            m_view->setColumnHidden(c, false);
    }

private:
    QTableView *m_view;
    QList<int> m_columns;
};
} // namespace

TablePrinter DeskCalculatorPage::dxComponentPrinter1Link1() const
{
    TablePrinter printer(cxGrid1);
    TablePrintSettings &s = printer.settings();
    s.documentName = QStringLiteral("Conti");
    s.pageSize = QPageSize(QPageSize::Letter);
    s.orientation = QPageLayout::Landscape;
    s.margins.setRight(12.7);
    s.margins.setBottom(12.7);
    s.footerDistance = 6.35;
    s.fitToWidth = true;
    s.printFooterRow = false;
    // dxComponentPrinter1Link1CustomDrawCell: the value as the grid shows it, right-aligned,
    // red when negative, with a line along the top of a total row.
    printer.setCellPainter([](QPainter &painter, const QRectF &rect, const QModelIndex &index) {
        // False leaves the cell to the printer's own drawing, and true says that it has been drawn
        // here. Other columns and rows without a value take the first way.
        if (index.column() != cxGrid1DBTableView1valore)
            return false;
        // The sign comes from the raw number, while the printed text comes from the display role.
        // The total flag further down is read through the model, so it is available although its
        // column is hidden in the grid.
        const QVariant v = index.data(TableRole::RawValue);
        if (!v.isValid())
            return false;
        TablePrinter::drawCellText(painter, rect, index.data(Qt::DisplayRole).toString(),
                                   Qt::AlignRight | Qt::AlignVCenter,
                                   v.toDouble() < 0 ? QColor(Qt::red) : QColor(Qt::black));
        // drawn inside the cell: a hairline on its edge was cut away by the cell's clip on some rows
        if (index.model()->index(index.row(), cxGrid1DBTableView1Column2).data(TableRole::RawValue).toBool())
            TablePrinter::drawTopLine(painter, rect, Qt::black);
        return true;
    });
    // Returned by value with the painter inside it. The lambda captures nothing, so it does not
    // depend on this function's locals.
    return printer;
}

void DeskCalculatorPage::dxBarButton4Click()
{
    if (StopAtRefusedValue())
        return;
    run([this] {
        // An open editor is committed before printing, so the preview shows the value just typed.
        EndGridEditing();
        // Created before the printer, and given a name so that it lives until preview returns; an
        // unnamed object would show the column again at once.
        HiddenColumns hidden(cxGrid1, {cxGrid1DBTableView1Column3});
        dxComponentPrinter1Link1().preview(this);
        return true;
    });
}

void DeskCalculatorPage::acExportExecute()
{
    if (StopAtRefusedValue())
        return;
    run([this] {
        EndGridEditing();
        // Leaves out the row number too, which the printout keeps. Both columns come back when the
        // lambda ends, also if the export throws, before run reports the error.
        HiddenColumns hidden(cxGrid1, {cxGrid1DBTableView1RecId, cxGrid1DBTableView1Column3});
        ExportGridWithDialog(this, *cxGrid1);
        return true;
    });
}
