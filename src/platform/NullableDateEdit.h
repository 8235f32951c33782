#pragma once
#include <QDate>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

// Date editor that can be empty (an empty date is not "today"). Text "dd/MM/yyyy", also typed
// as digits only ("15032026", "150326"); a calendar drops down from the button. value() is a
// QDate or a null QVariant. A typed text that is no date is refused: it stays as typed, the
// editor is marked and says what is wrong (see InputError), and the date stays as it was.
class NullableDateEdit : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged USER true)
public:
    explicit NullableDateEdit(QWidget *parent = nullptr);

    QDate date() const { return m_date; }
    void setDate(const QDate &date);
    QVariant value() const { return m_date.isValid() ? QVariant(m_date) : QVariant(); }
    void setValue(const QVariant &v);
    bool isNull() const { return !m_date.isValid(); }
    void clear() { setDate(QDate()); }
    QLineEdit *lineEdit() const { return m_edit; }
    // Commits the text being typed (as leaving the editor does); false when the text is
    // refused (the date is then unchanged and inputError() says why).
    bool commit();
    QString inputError() const;

    // Reads a typed date: "d/m/yyyy" (also with "-" or "." between), "d/m/yy", "ddmmyyyy",
    // "ddmmyy". An invalid date gives the sentence that says why in error.
    static QDate parse(const QString &text, QString *error = nullptr);

    static QDate today();

signals:
    void valueChanged();
    void returnPressed();

protected:
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void showCalendar();
    void showText();
    QLineEdit *m_edit;
    QToolButton *m_button;
    QDate m_date;
};
