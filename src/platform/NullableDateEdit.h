#pragma once
#include <QDate>
#include <QVariant>
#include <QWidget>
#include <functional>

class QLineEdit;
class QToolButton;

// Date editor that can be empty (an empty date is not "today"). Text "dd/MM/yyyy";
// a calendar drops down from the button. value() is a QDate or a null QVariant.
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
    // Commits the text being typed (as leaving the editor does).
    void commit();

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
