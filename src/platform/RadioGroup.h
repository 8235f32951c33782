/*
 * Declares a captioned box of radio buttons whose choice is read and written as an index, also
 * through the itemIndex property, with the buttons themselves kept in a QButtonGroup owned by the
 * box.
 */
#pragma once
#include <QGroupBox>
#include <QStringList>

class QButtonGroup;

// Radio group with a caption and items; itemIndex -1 means no choice.
class RadioGroup : public QGroupBox {
    Q_OBJECT
    Q_PROPERTY(int itemIndex READ itemIndex WRITE setItemIndex NOTIFY itemIndexChanged USER true)
public:
    explicit RadioGroup(const QString &caption, const QStringList &items, QWidget *parent = nullptr,
                        bool horizontal = false);
    int itemIndex() const;
    void setItemIndex(int index);
    int count() const;
    QString itemText(int index) const;

signals:
    void itemIndexChanged(int index);

private:
    QButtonGroup *m_group;
};
