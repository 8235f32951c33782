/*
 * Stores the calculator's tape in an in-memory table and recomputes it after a value has been
 * corrected. New lines come in through AppendTapeLine, and the calls that adjust the last row must
 * follow the append they refer to. Posting an edited value marks its row and raises a warning, but
 * nothing is recomputed until Recalculate walks the list from the top, rebuilding the running
 * value from each row's iop and role. The text and HTML lists read rows by index, so they leave
 * the current row where it is.
 */
#include "calculators/desk/TapeTable.h"
#include "calculators/desk/DeskArithmetic.h"
#include "core/ItalianFormat.h"
#include "core/Messages.h"

namespace {

// Both ranges rest on the order of the operation codes, so a code inserted between these bounds
// becomes a function too. The VAT codes count as functions here.
bool isFunctionCode(int code) { return (code >= opVat4 && code <= opCube) || (code >= opSqrt && code <= opLn); }

// Any code but the first two yields 22, so callers check the opVat4 to opVat22 range first.
int vatRate(int code) { return code == opVat4 ? 4 : code == opVat10 ? 10 : 22; }

// Why the recalculation cannot go on at a row.
struct Stop {
    QString message;
};

} // namespace

TapeTable::TapeTable()
{
    dxMemData1.setObjectName(QStringLiteral("dxMemData1"));
    dxMemData1.addField(QStringLiteral("valore"), FieldType::Float);
    dxMemData1.addField(QStringLiteral("op"), FieldType::String, 40);
    dxMemData1.addField(QStringLiteral("nota"), FieldType::String, 100);
    dxMemData1.addField(QStringLiteral("mark"), FieldType::Boolean);
    dxMemData1.addField(QStringLiteral("valuta"), FieldType::Boolean);
    dxMemData1.addField(QStringLiteral("iop"), FieldType::Integer);
    dxMemData1.addField(QStringLiteral("modified"), FieldType::Boolean);
    dxMemData1.addField(QStringLiteral("role"), FieldType::Integer);
    dxMemData1.setGetText(QStringLiteral("valore"), [](const MemRecord &r, const QVariant &v) {
        return ValueText(v, r.value(QStringLiteral("valuta")).toBool());
    });
    // dxMemData1AfterInsert
    dxMemData1.afterInsert = [](MemTable &t) {
        t.setValue(QStringLiteral("valuta"), false);
        t.setValue(QStringLiteral("modified"), false);
        t.setValue(QStringLiteral("role"), int(trPlain));
    };
    // The hook captures this, so it holds only while the object stays at the address where it was
    // built. Answering true lets the post go ahead.
    dxMemData1.beforePost = [this](MemTable &t) {
        beforePost(t);
        return true;
    };
    dxMemData1.open();
}

// dxMemData1BeforePost: a value changed on an existing row asks for a recalculation.
void TapeTable::beforePost(MemTable &t)
{
    // Rows being inserted pass unmarked; only an edit of a stored row can make later rows out of
    // date.
    if (t.state() != MemTable::State::Edit)
        return;
    if (t.value(QStringLiteral("valore")) == t.oldValue(QStringLiteral("valore")))
        return;
    t.setValue(QStringLiteral("modified"), true);
    if (showWarning)
        showWarning(QStringLiteral("Ricalcolare l'elenco"));
}

void TapeTable::AppendTapeLine(int code, const QString &note, double value, bool total, bool currency)
{
    MemTable &t = dxMemData1;
    t.append();
    // role is left at the trPlain set by afterInsert; a caller wanting another role calls
    // SetLastRole after this post.
    t.setValue(QStringLiteral("valore"), value);
    t.setValue(QStringLiteral("op"), QLatin1Char(' ') + OperationText(code));
    t.setValue(QStringLiteral("nota"), note);
    t.setValue(QStringLiteral("mark"), total);
    t.setValue(QStringLiteral("valuta"), currency);
    t.setValue(QStringLiteral("iop"), code);
    t.post();
}

void TapeTable::updateLastRow(std::initializer_list<std::pair<QString, QVariant>> values)
{
    MemTable &t = dxMemData1;
    // Moves the current row to the last one, and leaves the table unchanged if there is no such
    // row or it can't be edited. The fields passed in never include valore, so beforePost does not
    // mark the row.
    if (!t.last() || !t.edit())
        return;
    for (const auto &[field, value] : values)
        t.setValue(field, value);
    t.post();
}

void TapeTable::ReplaceLastOperation(int code)
{
    updateLastRow({{QStringLiteral("op"), QLatin1Char(' ') + OperationText(code)}, {QStringLiteral("iop"), code}});
}

void TapeTable::FlagLastAsCurrency() { updateLastRow({{QStringLiteral("valuta"), true}}); }

void TapeTable::SetLastRole(int role) { updateLastRow({{QStringLiteral("role"), role}}); }

QString TapeTable::ValueText(const QVariant &value, bool currency)
{
    if (!value.isValid())
        return {};
    const long double v = value.toDouble();
    return currency ? FormatEuro(v) : FloatToStrIt(v);
}

std::optional<double> TapeTable::LastValue() const
{
    const MemTable &t = dxMemData1;
    if (t.isEmpty())
        return std::nullopt;
    // Reads by index, so the user's current row is not disturbed.
    const QVariant v = t.value(t.recordCount() - 1, QStringLiteral("valore"));
    return v.isValid() ? std::optional<double>(v.toDouble()) : std::nullopt;
}

std::optional<QString> TapeTable::CurrentValueText() const
{
    const MemTable &t = dxMemData1;
    if (t.isEmpty() || t.currentRow() < 0)
        return std::nullopt;
    const QVariant v = t.value(QStringLiteral("valore"));
    if (!v.isValid())
        return std::nullopt;
    // Plain number text even on a currency row, without the euro formatting that ValueText would
    // give.
    return FloatToStrIt(v.toDouble());
}

QString TapeTable::ListText() const
{
    const MemTable &t = dxMemData1;
    QString text;
    for (int row = 0; row < t.recordCount(); ++row) {
        if (!text.isEmpty())
            text += QStringLiteral("\r\n");
        text += ValueText(t.value(row, QStringLiteral("valore")), t.value(row, QStringLiteral("valuta")).toBool()) +
                QStringLiteral("  ") + t.value(row, QStringLiteral("op")).toString() + QStringLiteral(" - ") +
                t.value(row, QStringLiteral("nota")).toString();
    }
    return text;
}

QString TapeTable::ListHtml() const
{
    const MemTable &t = dxMemData1;
    QString html = QStringLiteral("<table style=\"border:none\">");
    for (int row = 0; row < t.recordCount(); ++row) {
        const QVariant v = t.value(row, QStringLiteral("valore"));
        QString w;
        if (v.isValid() && t.value(row, QStringLiteral("valuta")).toBool()) {
            // "&euro; 1.234,50": the same amount text as the grid shows.
            w = FormatEuro(static_cast<long double>(v.toDouble()));
            w.replace(QStringLiteral("€"), QStringLiteral("&euro;"));
        } else if (v.isValid()) {
            w = FloatToStrIt(v.toDouble());
        }
        html += t.value(row, QStringLiteral("mark")).toBool()
                    ? QStringLiteral("<tr><td style=\"border-top: 1px solid black;text-align:right\">")
                    : QStringLiteral("<tr><td style=\"text-align:right\">");
        // Notes and operation texts are escaped so that characters such as < or & stay text and do
        // not break the table.
        html += w + QStringLiteral("</td><td>") + t.value(row, QStringLiteral("op")).toString().toHtmlEscaped() +
                QStringLiteral("</td><td>") + t.value(row, QStringLiteral("nota")).toString().toHtmlEscaped() +
                QStringLiteral("</td></tr>");
    }
    html += QStringLiteral("</table>");
    return html;
}

void TapeTable::Clear()
{
    dxMemData1.close();
    dxMemData1.open();
}

void TapeTable::writeValue(double value)
{
    MemTable &t = dxMemData1;
    // Works on the current row, which the caller must have set. Skipping an equal value avoids a
    // post, and with it the marking done in beforePost.
    if (t.value(QStringLiteral("valore")) == QVariant(value))
        return;
    t.edit();
    t.setValue(QStringLiteral("valore"), value);
    t.post();
}

// The recalculation walks the rows with R, the running value, and P, the operation waiting
// for its operand, exactly as the keys computed them, so that an unchanged list keeps every
// value and a corrected value carries on to the rows that depend on it.
std::optional<double> TapeTable::Recalculate()
{
    MemTable &t = dxMemData1;
    // With fewer than two rows no value depends on another. The caller gets the same empty answer
    // as after a stopped recalculation.
    if (t.recordCount() < 2)
        return std::nullopt;

    double r = 0;
    // Empty only until the first row that is not a note; after that a new calculation starts only
    // at a trStart row. The branches that read *p rely on this.
    std::optional<int> p;
    // The fee breakdown being recomputed: its amount and the items so far.
    bool inFee = false;
    double feeAmount = 0;
    FeeItems fee;

    auto real = [](long double value, int recId) {
        // Every computed value passes through here before it reaches r, so a bad result stops the
        // walk instead of spreading to later rows. The message names the row by its recId.
        if (!IsRealResult(value))
            throw Stop{QStringLiteral("Valore non valido nella riga %1. Impossibile ricalcolare.").arg(recId)};
        return static_cast<double>(value);
    };

    try {
        for (int row = 0; row < t.recordCount(); ++row) {
            t.moveTo(row);
            const int recId = int(t.recId());
            const int c = t.value(QStringLiteral("iop")).toInt();
            const int role = t.value(QStringLiteral("role")).toInt();
            const bool total = t.value(QStringLiteral("mark")).toBool();
            const double v = t.value(QStringLiteral("valore")).toDouble();

            // Leaving the fee roles closes the breakdown, so the next fee item starts a new one
            // from the running value of that time.
            if (role < trFeeSurcharge)
                inFee = false;

            if (role == trNote) {
                // A rounding no operation took: a note only.
            } else if (total) {
                // A function is applied at the total row after its operand. Rows 5 with opAdd,
                // then 4 with opSqrt, give r = 9 and p = opSqrt; this total row then turns r into
                // 3.
                if (p && isFunctionCode(*p)) {
                    const int f = *p;
                    if (f >= opVat4 && f <= opVat22) {
                        const std::optional<long double> vat = VatOfValue(r, vatRate(f));
                        r = real(vat ? *vat : NAN, recId);
                    } else {
                        // A negative value under a logarithm is reported; the row keeps the
                        // running value and the recalculation goes on.
                        if ((f == opLog || f == opLn) && r < 0)
                            ShowTaskMessage(QStringLiteral("Valore negativo non valido"), mkErrore, mbOK);
                        else
                            r = real(FunctionResult(f, r), recId);
                    }
                }
                writeValue(r);
                // A total carrying an operation continues the chain: 122 with opAdd followed by 8
                // gives 130. opResult ends it, and a plain value after that is passed over unless
                // its role is trStart.
                p = (c == opNone || c == opResult) ? opNone : c;
                if (role == trStart)
                    p = c;
            } else if (role == trStart || !p) {
                r = v;
                p = c;
            } else if (role >= trFeeSurcharge) {
                // A fee item follows the amount of its breakdown; a value corrected by hand
                // is kept and the items after it follow it.
                if (!inFee) {
                    inFee = true;
                    // Fixed for the whole breakdown, because r changes after each item while every
                    // item is computed from the starting amount.
                    feeAmount = r;
                    fee = {};
                }
                const bool byHand = t.value(QStringLiteral("modified")).toBool();
                long double item = v;
                // A role holds both the kind of item and the choice made: trFeeVat + 2 hands 2 to
                // FeeVat. Row order matters, as surcharge and withholding read fee.inps and VAT
                // reads all items gathered so far.
                if (role == trFeeInps) {
                    if (!byHand)
                        item = FeeInps(feeAmount);
                    fee.inps = item;
                } else if (role > trFeeSurcharge && role < trFeeVat) {
                    if (!byHand)
                        item = FeeSurcharge(role - trFeeSurcharge, feeAmount, fee.inps);
                    fee.magg = item;
                } else if (role > trFeeVat && role < trFeeWithholding) {
                    if (!byHand)
                        item = FeeVat(role - trFeeVat, feeAmount, fee);
                    fee.iva = item;
                } else if (role > trFeeWithholding) {
                    if (!byHand) {
                        const std::optional<long double> w =
                            FeeWithholding(role - trFeeWithholding, feeAmount, fee.inps);
                        // No withholding result becomes NAN, which leaves the decision to real()
                        // below.
                        item = w ? *w : NAN;
                    }
                    fee.rit = item;
                }
                writeValue(real(item, recId));
                // The total is rebuilt from feeAmount and the items so far, not added to the old
                // r, so no item is counted twice.
                r = real(FeeTotal(feeAmount, fee), recId);
                p = opNone;
            } else if (c == opPercent) {
                // With r = 200 and v = 10, q is 20: after opMultiply r becomes 20, after opAdd
                // 220, after opSubtract 180. The row keeps the percentage as its value; only r
                // changes.
                const long double q = static_cast<long double>(r) * v / 100.0L;
                if (*p == opNone || *p == opMultiply || *p == opDivide)
                    r = real(q, recId);
                else if (*p == opAdd)
                    r = real(r + q, recId);
                else if (*p == opSubtract)
                    r = real(r - q, recId);
                p = opPercent;
            } else if (c >= opVat4 && c <= opVat22 && (*p == opAdd || *p == opSubtract)) {
                // The VAT of an amount: added to it or taken out of it.
                long double vat = NAN;
                if (*p == opAdd) {
                    vat = VatAdded(r, vatRate(c));
                } else if (const std::optional<long double> out = VatContained(r, vatRate(c))) {
                    vat = *out;
                }
                // The row shows the VAT itself while r takes the new amount: with r = 100 after
                // opAdd and a VAT of 22, the row holds 22 and r becomes 122.
                writeValue(real(vat, recId));
                r = real(*p == opAdd ? r + vat : r - vat, recId);
                // Without this the next total row would see the VAT code as a waiting function and
                // apply it again.
                p = opNone;
            } else {
                switch (*p) {
                case opAdd:
                case opMultiply:
                case opSubtract:
                case opPower:
                    r = real(BinaryResult(*p, r, v), recId);
                    break;
                case opDivide:
                    if (v == 0)
                        throw Stop{
                            QStringLiteral("Divisione per zero nella riga %1. Impossibile ricalcolare.").arg(recId)};
                    r = real(BinaryResult(*p, r, v), recId);
                    break;
                default:
                    break; // nothing waits for this value
                }
                p = c;
            }

            // Cleared last, because byHand needs the flag earlier and writeValue's own post sets
            // it again through beforePost. This post leaves valore alone, so the flag stays false.
            if (t.value(QStringLiteral("modified")).toBool()) {
                t.edit();
                t.setValue(QStringLiteral("modified"), false);
                t.post();
            }
        }
    } catch (const Stop &stop) {
        // Rows already passed keep their rewritten values, and the current row stays at the one
        // that stopped the walk.
        ShowTaskMessage(stop.message, mkErrore, mbOK);
        return std::nullopt;
    }
    return r;
}
